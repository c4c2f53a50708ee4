#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/HeaderOfPointerTo.h"
#include "engine/core/PointerTo.h"

#include <cstdint>
#include <map>
#include <typeinfo>

namespace Engine {

// The object ids of one root record of a chunked file, so that every object of
// the graph is built (or written) once. The id table holds a strong, type-erased
// reference to each object until the mapper goes: an object that only weak
// fields refer to is released then.
//
// On the reading side each id also remembers the class it was built as: a file
// naming one id from fields of different classes is corrupt, and sharing the
// object would let one class be used as another.
class PointerMapper {
public:
    PointerMapper() = default;
    ~PointerMapper();
    PointerMapper(const PointerMapper&) = delete;
    PointerMapper& operator=(const PointerMapper&) = delete;

    // True when the id is taken: the reference then shares its object, or,
    // when the object was built as another class, is left as it was.
    template <class T> bool FindPointer(uint32_t id, PointerTo<T>& out) {
        if (!Cover(id)) {
            return true;
        }
        const PointerTo<char>& entry = m_objects[id];
        if (entry.GetHeader() == nullptr) {
            return false;
        }
        if (m_types[id] == nullptr || *m_types[id] == typeid(T)) {
            out.BuildFromVoidPointer(entry);
        }
        return true;
    }

    // The object of the id; a new default-constructed T registered under the
    // id when there is none. Empty when the id is taken by another class.
    template <class T> PointerTo<T> GetPointer(uint32_t id) {
        PointerTo<T> result;
        if (FindPointer(id, result) || !Cover(id)) {
            return result;
        }
        result.Create();
        m_idsByHeader[result.GetHeader()] = id;
        m_objects[id] = PointerTo<char>(result);
        m_types[id] = &typeid(T);
        return result;
    }

    // The id of the object, given when first asked for: ids count from 0 in
    // the order objects are met.
    template <class T> uint32_t GetIndex(const PointerTo<T>& reference) {
        uint32_t id;
        if (FindIndex(reference.GetHeader(), id)) {
            return id;
        }
        id = m_objects.count;
        m_objects.PushBack(PointerTo<char>(reference));
        m_types[id] = &typeid(T);
        m_idsByHeader[reference.GetHeader()] = id;
        return id;
    }

    bool FindIndex(const HeaderOfPointerTo* header, uint32_t& id) const;
    // File offset of the body block of a written object.
    void SetOffset(uint32_t id, uint32_t offset);
    uint32_t GetOffset(uint32_t id) const;
    uint32_t GetObjectCount() const { return m_objects.count; }

private:
    // Grows the tables to hold the id; false for an id that cannot be held.
    bool Cover(uint32_t id);

    ArrayOf<PointerTo<char>> m_objects;
    ArrayOf<uint32_t> m_offsets;
    std::map<const HeaderOfPointerTo*, uint32_t> m_idsByHeader;
    ArrayOf<const std::type_info*> m_types;
};

} // namespace Engine
