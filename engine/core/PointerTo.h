#pragma once

#include "engine/core/HeaderOfPointerTo.h"
#include "engine/core/Null.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/core/ObjectStorage.h"

#include <cassert>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

template <class T> class WeakPointerTo;

namespace Detail {

// A reference converts to one of a base class by sharing the block; PointerTo<char> is the type-erased
// reference that accepts any object.
template <class From, class To>
concept SharesBlockWith = std::is_same_v < std::remove_cv_t<To>,
char > || std::is_convertible_v<From*, To*>;

// The block's object pointer serves every class of the object, so a base must sit at the object's own
// address (a primary base). Checked on the live object, as no compile-time test covers polymorphic classes.
template <class From, class To> bool BaseAtObjectAddress(const HeaderOfPointerTo* header) {
    if constexpr (std::is_same_v<std::remove_cv_t<To>, char> || std::is_same_v<From, To>) {
        return true;
    } else {
        if (header == nullptr || header->object == nullptr) {
            return true;
        }
        From* object = static_cast<From*>(header->object);
        return static_cast<const void*>(static_cast<To*>(object)) == header->object;
    }
}

void ReportBadConversion(const char* where);

// Finds the block of an object made by Create or TransformToDerivedType through its back-pointer. Null
// while the object is being constructed or destroyed, and for a polymorphic object whose dynamic class is
// not T (its back-pointer is not where T's would be).
template <class T> HeaderOfPointerTo* HeaderFromObject(T* object, const char* where) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (typeid(*object) != typeid(T)) {
            ReportBadConversion(where);
            return nullptr;
        }
    }
    HeaderOfPointerTo* header = ObjectStorage<std::remove_cv_t<T>>::BackPointer(object);
    if (header == nullptr || header->object != static_cast<const void*>(object)) {
        return nullptr;
    }
    return header;
}

} // namespace Detail

// Strong reference: keeps the object alive. Differs from a shared pointer in three ways:
//  - Destroy() ends the object while references remain; every holder, strong or weak, then sees none;
//  - an object made by Create() knows its block (a back-pointer behind it), so a reference can be made
//    from a raw `this` of the object's exact class;
//  - TransformToDerivedType() replaces the object by one of a derived class that every holder then sees.
// Dereferencing an empty reference calls OnNullPointerAccess and yields no object (nullptr from
// operator->): callers test the reference first where it may be empty.
// Counts are plain integers: one thread at a time per object.
template <class T> class PointerTo {
public:
    using ElementType = T;

    PointerTo() noexcept = default;

    PointerTo(const PointerTo& other) noexcept : header_(other.header_) { Detail::RetainStrong(header_); }

    PointerTo(PointerTo&& other) noexcept : header_(std::exchange(other.header_, nullptr)) {}

    template <Detail::SharesBlockWith<T> U>
    PointerTo(const PointerTo<U>& other) noexcept : header_(other.GetHeader()) {
        if (!Detail::BaseAtObjectAddress<U, T>(header_)) {
            header_ = nullptr;
            Detail::ReportBadConversion(__PRETTY_FUNCTION__);
            return;
        }
        Detail::RetainStrong(header_);
    }

    // Takes the block from the object's back-pointer. The object must have been made by Create or
    // TransformToDerivedType and `object` must be of its exact class (use the class's own virtual
    // operations otherwise). A null pointer calls OnNullPointerConstruct; the reference stays empty.
    explicit PointerTo(T* object) {
        if (object == nullptr) {
            OnNullPointerConstruct(__PRETTY_FUNCTION__, __builtin_return_address(0));
            return;
        }
        header_ = Detail::HeaderFromObject(object, __PRETTY_FUNCTION__);
        Detail::RetainStrong(header_);
    }

    // A strong reference from a weak one; empty when the weak one is. When the object has already been
    // destroyed the counts are raised but there is no object.
    template <Detail::SharesBlockWith<T> U>
    explicit PointerTo(const WeakPointerTo<U>& weak) noexcept : header_(weak.GetHeader()) {
        if (!Detail::BaseAtObjectAddress<U, T>(header_)) {
            header_ = nullptr;
            Detail::ReportBadConversion(__PRETTY_FUNCTION__);
            return;
        }
        Detail::RetainStrong(header_);
    }

    ~PointerTo() { Release(); }

    // Nothing when both share one block. The other block is retained before this one is released, so
    // `p = p->next` is safe even when p held the last reference to the object owning `next`.
    PointerTo& operator=(const PointerTo& other) noexcept {
        Assign(other.header_);
        return *this;
    }

    template <Detail::SharesBlockWith<T> U> PointerTo& operator=(const PointerTo<U>& other) noexcept {
        if (!Detail::BaseAtObjectAddress<U, T>(other.GetHeader())) {
            Detail::ReportBadConversion(__PRETTY_FUNCTION__);
            Release();
            return *this;
        }
        Assign(other.GetHeader());
        return *this;
    }

    PointerTo& operator=(PointerTo&& other) noexcept {
        if (this != &other) {
            HeaderOfPointerTo* old = std::exchange(header_, std::exchange(other.header_, nullptr));
            Detail::ReleaseStrong(old);
        }
        return *this;
    }

    PointerTo& operator=(const Null&) noexcept {
        Release();
        return *this;
    }

    // Strong count -1 (the object is destroyed at 0), total count -1 (the block is freed at 0).
    void Release() noexcept { Detail::ReleaseStrong(std::exchange(header_, nullptr)); }

    // Releases the held block, then makes a default-constructed T under a new block (both counts 1).
    T* Create() {
        Release();
        auto* header = new HeaderOfPointerTo{1, 1, nullptr, nullptr};
        T* object = nullptr;
        try {
            object = Storage::New();
        } catch (...) {
            Detail::FreeHeader(header);
            throw;
        }
        header->object = object;
        header->destroyObject = &Storage::Delete;
        Storage::BackPointer(object) = header;
        header_ = header;
        return object;
    }

    // Ends the object now; the counts stay, so every holder sees no object until it lets go.
    void Destroy() {
        HeaderOfPointerTo* header = header_;
        if (header == nullptr || header->object == nullptr) {
            return;
        }
        // This reference may live inside the object; the extra hold keeps the block until we are done.
        ++header->totalCount;
        Detail::DestroyObjectOf(header);
        Detail::ReleaseWeak(header);
    }

    // A new, independent object copy-assigned from this one (references inside are shared, containers
    // copied). Empty when this reference has no object. The copy is of class T even if the object is
    // of a derived class: classes that need their own class copied use their own virtual operations.
    PointerTo CopyRaw() const {
        PointerTo result;
        const T* source = Get();
        if (source != nullptr) {
            T* copy = result.Create();
            *copy = *source;
        }
        return result;
    }

    // CopyRaw, then the class's post-copy step `OnCopied()` on the copy when the class has one (the UI
    // classes replace shared parts by copies of their own there).
    PointerTo Copy() const {
        PointerTo result = CopyRaw();
        if constexpr (requires(T & object) { object.OnCopied(); }) {
            if (T* copy = result.Get()) {
                copy->OnCopied();
            }
        }
        return result;
    }

    // Replaces the object behind the shared block by a new default-constructed D whose T part is
    // copy-assigned from the current object; the block, its counts and every reference stay, and now reach
    // the D. Without an object: nothing when createIfEmpty is false, else a plain T is created first.
    // Returns the new object, or null when nothing was done. T must be D's primary base.
    template <class D> D* TransformToDerivedType(bool createIfEmpty) {
        static_assert(std::is_base_of_v<T, D>, "TransformToDerivedType needs a class derived from T");
        if (Get() == nullptr) {
            if (!createIfEmpty) {
                return nullptr;
            }
            Create();
        }
        HeaderOfPointerTo* header = header_;
        T* old = static_cast<T*>(header->object);
        D* derived = Detail::ObjectStorage<D>::New();
        if (static_cast<const void*>(static_cast<T*>(derived)) != static_cast<const void*>(derived)) {
            Detail::ObjectStorage<D>::Delete(derived);
            Detail::ReportBadConversion(__PRETTY_FUNCTION__);
            return nullptr;
        }
        static_cast<T&>(*derived) = *old;
        void (*destroyOld)(void*) = header->destroyObject;
        header->object = derived;
        header->destroyObject = &Detail::ObjectStorage<D>::Delete;
        Detail::ObjectStorage<D>::BackPointer(derived) = header;
        // The old object may own this reference; keep the block until its destructor has run.
        ++header->totalCount;
        destroyOld(old);
        Detail::ReleaseWeak(header);
        return derived;
    }

    // Shares the block of a type-erased reference (the loader's id table). The caller vouches for the class.
    void BuildFromVoidPointer(const PointerTo<char>& erased) noexcept { Assign(erased.GetHeader()); }

    T* operator->() const {
        T* object = Get();
        if (object == nullptr) {
            OnNullPointerAccess(__PRETTY_FUNCTION__, __builtin_return_address(0));
        }
        return object;
    }

    // Only for references known to hold an object: after the null hook there is nothing to refer to.
    T& operator*() const {
        T* object = Get();
        if (object == nullptr) {
            OnNullPointerAccess(__PRETTY_FUNCTION__, __builtin_return_address(0));
        }
        return *object;
    }

    // The object or null, without the null hook.
    T* Get() const noexcept { return header_ != nullptr ? static_cast<T*>(header_->object) : nullptr; }

    explicit operator bool() const noexcept { return Get() != nullptr; }

    HeaderOfPointerTo* GetHeader() const noexcept { return header_; }

    // References are equal when they share one block (both empty counts as equal).
    template <class U> bool operator==(const PointerTo<U>& other) const noexcept {
        return header_ == other.GetHeader();
    }

private:
    using Storage = Detail::ObjectStorage<std::remove_cv_t<T>>;

    void Assign(HeaderOfPointerTo* header) noexcept {
        if (header == header_) {
            return;
        }
        Detail::RetainStrong(header);
        Detail::ReleaseStrong(std::exchange(header_, header));
    }

    HeaderOfPointerTo* header_ = nullptr;
};

} // namespace Engine
