#pragma once

#include "sdk/serial/YnxInputStream.h"
#include "sdk/serial/YnxOutputStream.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fyx {
struct RequestPackage;
struct ResponsePackage;
} // namespace fyx
namespace common {
struct RequestPackage;
struct ResponsePackage;
} // namespace common

namespace analyticsquib {

// The type name a record is filed under in an envelope. Only the records that travel as attributes have one.
template <class T> struct TypeName;
template <> struct TypeName<fyx::RequestPackage> {
    static constexpr const char* value = "common.RequestPackage";
};
template <> struct TypeName<common::RequestPackage> {
    static constexpr const char* value = "common.RequestPackage";
};
template <> struct TypeName<fyx::ResponsePackage> {
    static constexpr const char* value = "common.ResponsePackage";
};
template <> struct TypeName<common::ResponsePackage> {
    static constexpr const char* value = "common.ResponsePackage";
};

// Named attributes, each one record encoded under its type name.
template <class WriterT, class ReaderT, template <class> class Alloc> class UniAttribute {
public:
    using Bytes = std::vector<char, Alloc<char>>;
    using TypedValues = std::map<std::string, Bytes>;

    // Stores value as attribute name under T's type name, replacing an earlier value under both.
    template <class T> void put(const std::string& name, const T& value) {
        _os.setLength(0);
        _os.write(value, 0);
        const char* bytes = _os.getBuffer();
        attributes[name][TypeName<T>::value].assign(bytes, bytes + _os.getLength());
    }

    template <class T> void get(const std::string& name, T& value) {
        const std::string typeName = TypeName<T>::value;
        auto found = attributes.find(name);
        if (found == attributes.end())
            throw std::runtime_error("UniAttribute not found key:" + name + ",type:" + typeName);
        const TypedValues& typed = found->second;
        auto entry = typed.find(typeName);
        // A value filed under a wildcard type name stands for any type.
        if (entry == typed.end() && !typed.empty() && typed.begin()->first.find('?') != std::string::npos)
            entry = typed.begin();
        if (entry == typed.end()) {
            std::string text = "UniAttribute type match fail,key:" + name + ",type:" + typeName + ",";
            if (!typed.empty())
                text += "may be:" + typed.begin()->first;
            throw std::runtime_error(text);
        }
        _is.setBuffer(entry->second.data(), entry->second.size());
        _is.read(value, 0, true);
    }

    template <class T> T get(const std::string& name) {
        T value;
        get(name, value);
        return value;
    }

    // What decoding the envelope and reading its attributes may build, from one budget; none: unbounded
    // beyond the length checks against the bytes.
    void setBudget(analyticsplo::YnxReadBudget* budget) { _is.setBudget(budget); }

    std::map<std::string, TypedValues> attributes;

protected:
    analyticsplo::YnxOutputStream<WriterT> _os;
    analyticsplo::YnxInputStream<ReaderT> _is;
};

} // namespace analyticsquib
