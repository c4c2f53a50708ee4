#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace Engine {

// Growable array: `count` elements in one block of `capacity` slots, slots beyond count unconstructed.
// Growth doubles the capacity until the block reaches 1 MiB, then multiplies it by 1.2, so a run of
// PushBack gives capacities 1, 2, 4, 8 ... Elements are owned: copying the array copies them (references
// are shared), clearing it releases them. The fields are public for reading; change them only through the
// operations. One thread at a time.
template <class T> class ArrayOf {
public:
    using ElementType = T;

    uint32_t capacity = 0;
    uint32_t count = 0;
    T* elements = nullptr;

    ArrayOf() noexcept = default;

    ArrayOf(const ArrayOf& other) { CopyConstruct(other); }

    ArrayOf(ArrayOf&& other) noexcept
        : capacity(std::exchange(other.capacity, 0)), count(std::exchange(other.count, 0)),
          elements(std::exchange(other.elements, nullptr)) {}

    ~ArrayOf() { ClearIntern(); }

    // Releases this array's elements and storage and becomes an exact-fit copy. The copy is made first, so
    // assigning an array held inside one of this array's own elements is safe.
    ArrayOf& operator=(const ArrayOf& other) {
        if (this != &other) {
            ArrayOf copy(other);
            Swap(copy);
        }
        return *this;
    }

    ArrayOf& operator=(ArrayOf&& other) noexcept {
        if (this != &other) {
            ArrayOf taken(std::move(other));
            Swap(taken);
        }
        return *this;
    }

    void Swap(ArrayOf& other) noexcept {
        std::swap(capacity, other.capacity);
        std::swap(count, other.count);
        std::swap(elements, other.elements);
    }

    // Appends a copy; returns its index. Safe when `element` lives in this array.
    uint32_t PushBack(const T& element) {
        if (count == capacity) {
            T copy(element);
            OnOverflow(count);
            ::new (static_cast<void*>(elements + count)) T(std::move(copy));
        } else {
            ::new (static_cast<void*>(elements + count)) T(element);
        }
        return count++;
    }

    uint32_t PushBack(T&& element) {
        if (count == capacity) {
            T taken(std::move(element));
            OnOverflow(count);
            ::new (static_cast<void*>(elements + count)) T(std::move(taken));
        } else {
            ::new (static_cast<void*>(elements + count)) T(std::move(element));
        }
        return count++;
    }

    // Appends a value-initialised element (an empty reference, zero for numbers); returns its index.
    uint32_t PushBack() {
        if (count == capacity) {
            OnOverflow(count);
        }
        ::new (static_cast<void*>(elements + count)) T();
        return count++;
    }

    // Growing index: the array grows (value-initialised elements) until it covers `index`. The bound of the
    // index is the caller's: it comes from the program's own bookkeeping.
    T& operator[](unsigned int index) {
        assert(index < UINT32_MAX);
        if (index >= count) {
            while (capacity <= index) {
                OnOverflow(capacity);
            }
            while (count <= index) {
                ::new (static_cast<void*>(elements + count)) T();
                ++count;
            }
        }
        return elements[index];
    }

    // Reading index of a const array: does not grow, `index` must be below count.
    const T& operator[](unsigned int index) const {
        assert(index < count);
        return elements[index];
    }

    // The last element. An empty array gets one value-initialised element, which is returned.
    T& TailItem() {
        if (count == 0) {
            PushBack();
        }
        return elements[count - 1];
    }

    // At least `slots` slots; never shrinks.
    void Reserve(unsigned int slots) {
        if (slots == 0 || capacity >= slots) {
            return;
        }
        T* fresh = std::allocator<T>().allocate(slots);
        for (uint32_t i = 0; i < count; ++i) {
            ::new (static_cast<void*>(fresh + i)) T(std::move(elements[i]));
            elements[i].~T();
        }
        if (elements != nullptr) {
            std::allocator<T>().deallocate(elements, capacity);
        }
        elements = fresh;
        capacity = slots;
    }

    // Growth step for `needed`, the count or index that no longer fits: x2, or x1.2 (single precision,
    // truncated) once the block holds 1 MiB or more; at least needed + 1.
    void OnOverflow(unsigned int needed) {
        uint64_t next = 0;
        if (static_cast<uint64_t>(capacity) * sizeof(T) >= kLargeBlockBytes) {
            float grown = static_cast<float>(capacity) * 1.2f;
            next = static_cast<uint64_t>(grown);
        } else {
            next = static_cast<uint64_t>(capacity) * 2;
        }
        if (next <= needed) {
            next = static_cast<uint64_t>(needed) + 1;
        }
        if (next > UINT32_MAX) {
            next = UINT32_MAX;
        }
        Reserve(static_cast<unsigned int>(next));
    }

    // Removes the element at `index`, keeping the order of the others; an index outside the array removes
    // nothing. The element is released last, once the array is consistent again.
    void Remove(int index) {
        if (index < 0 || static_cast<uint32_t>(index) >= count) {
            return;
        }
        [[maybe_unused]] T removed(std::move(elements[index]));
        for (uint32_t i = static_cast<uint32_t>(index); i + 1 < count; ++i) {
            elements[i] = std::move(elements[i + 1]);
        }
        elements[count - 1].~T();
        --count;
    }

    // Destroys the elements, keeps the storage.
    void Clean() { Drop(true); }

    // Destroys the elements and frees the storage.
    void ClearIntern() { Drop(false); }

    // Becomes an exact-fit copy of `other` (capacity = count); an empty source leaves no storage.
    void CopyConstruct(const ArrayOf& other) {
        if (this == &other) {
            return;
        }
        ClearIntern();
        if (other.count == 0) {
            return;
        }
        T* fresh = std::allocator<T>().allocate(other.count);
        uint32_t built = 0;
        try {
            for (; built < other.count; ++built) {
                ::new (static_cast<void*>(fresh + built)) T(other.elements[built]);
            }
        } catch (...) {
            std::destroy_n(fresh, built);
            std::allocator<T>().deallocate(fresh, other.count);
            throw;
        }
        elements = fresh;
        capacity = count = other.count;
    }

    T* begin() noexcept { return elements; }
    T* end() noexcept { return elements + count; }
    const T* begin() const noexcept { return elements; }
    const T* end() const noexcept { return elements + count; }

private:
    static constexpr uint64_t kLargeBlockBytes = uint64_t{1} << 20;

    // The storage is detached before any element is destroyed, so an element's destructor that appends to
    // this array works on fresh storage instead of the block being torn down.
    void Drop(bool keepStorage) {
        T* old = std::exchange(elements, nullptr);
        uint32_t oldCapacity = std::exchange(capacity, 0);
        uint32_t oldCount = std::exchange(count, 0);
        std::destroy_n(old, oldCount);
        if (old == nullptr) {
            return;
        }
        if (keepStorage && elements == nullptr) {
            elements = old;
            capacity = oldCapacity;
        } else {
            std::allocator<T>().deallocate(old, oldCapacity);
        }
    }
};

} // namespace Engine
