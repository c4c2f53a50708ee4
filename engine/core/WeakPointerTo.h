#pragma once

#include "engine/core/PointerTo.h"

namespace Engine {

// Weak reference: holds the control block (total count only) but never keeps the object alive. It sees
// no object once the object has been destroyed, by the last strong release or by Destroy. Back links (a
// view's node, a node's parent) and the pools' weak caches use it.
template <class T> class WeakPointerTo {
public:
    using ElementType = T;

    WeakPointerTo() noexcept = default;

    WeakPointerTo(const WeakPointerTo& other) noexcept : header_(other.header_) {
        Detail::RetainWeak(header_);
    }

    WeakPointerTo(WeakPointerTo&& other) noexcept : header_(std::exchange(other.header_, nullptr)) {}

    template <Detail::SharesBlockWith<T> U>
    WeakPointerTo(const WeakPointerTo<U>& other) noexcept : header_(other.GetHeader()) {
        Adopt<U>();
    }

    template <Detail::SharesBlockWith<T> U>
    WeakPointerTo(const PointerTo<U>& strong) noexcept : header_(strong.GetHeader()) {
        Adopt<U>();
    }

    // As PointerTo's constructor from a raw pointer (exact class, made by Create), raising the total count
    // only. A null pointer calls OnNullPointerConstruct; the reference stays empty.
    explicit WeakPointerTo(T* object) {
        if (object == nullptr) {
            OnNullPointerConstruct(__PRETTY_FUNCTION__, __builtin_return_address(0));
            return;
        }
        header_ = Detail::HeaderFromObject(object, __PRETTY_FUNCTION__);
        Detail::RetainWeak(header_);
    }

    ~WeakPointerTo() { Detail::ReleaseWeak(std::exchange(header_, nullptr)); }

    WeakPointerTo& operator=(const WeakPointerTo& other) noexcept {
        Assign(other.header_);
        return *this;
    }

    WeakPointerTo& operator=(WeakPointerTo&& other) noexcept {
        if (this != &other) {
            Detail::ReleaseWeak(std::exchange(header_, std::exchange(other.header_, nullptr)));
        }
        return *this;
    }

    template <Detail::SharesBlockWith<T> U> WeakPointerTo& operator=(const WeakPointerTo<U>& other) noexcept {
        AssignFrom<U>(other.GetHeader());
        return *this;
    }

    template <Detail::SharesBlockWith<T> U> WeakPointerTo& operator=(const PointerTo<U>& strong) noexcept {
        AssignFrom<U>(strong.GetHeader());
        return *this;
    }

    WeakPointerTo& operator=(const Null&) noexcept {
        Detail::ReleaseWeak(std::exchange(header_, nullptr));
        return *this;
    }

    T* operator->() const {
        T* object = Get();
        if (object == nullptr) {
            OnNullPointerAccess(__PRETTY_FUNCTION__, __builtin_return_address(0));
        }
        return object;
    }

    // Only for references known to hold an object.
    T& operator*() const {
        T* object = Get();
        if (object == nullptr) {
            OnNullPointerAccess(__PRETTY_FUNCTION__, __builtin_return_address(0));
        }
        return *object;
    }

    T* Get() const noexcept { return header_ != nullptr ? static_cast<T*>(header_->object) : nullptr; }

    explicit operator bool() const noexcept { return Get() != nullptr; }

    HeaderOfPointerTo* GetHeader() const noexcept { return header_; }

    template <class U> bool operator==(const WeakPointerTo<U>& other) const noexcept {
        return header_ == other.GetHeader();
    }

    template <class U> bool operator==(const PointerTo<U>& other) const noexcept {
        return header_ == other.GetHeader();
    }

private:
    template <class U> void Adopt() noexcept {
        if (!Detail::BaseAtObjectAddress<U, T>(header_)) {
            header_ = nullptr;
            Detail::ReportBadConversion(__PRETTY_FUNCTION__);
            return;
        }
        Detail::RetainWeak(header_);
    }

    template <class U> void AssignFrom(HeaderOfPointerTo* header) noexcept {
        if (!Detail::BaseAtObjectAddress<U, T>(header)) {
            Detail::ReportBadConversion(__PRETTY_FUNCTION__);
            Detail::ReleaseWeak(std::exchange(header_, nullptr));
            return;
        }
        Assign(header);
    }

    // Retains before releasing, as for strong references.
    void Assign(HeaderOfPointerTo* header) noexcept {
        if (header == header_) {
            return;
        }
        Detail::RetainWeak(header);
        Detail::ReleaseWeak(std::exchange(header_, header));
    }

    HeaderOfPointerTo* header_ = nullptr;
};

} // namespace Engine
