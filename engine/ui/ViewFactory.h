#pragma once

#include "engine/core/PointerTo.h"

#include <string>

namespace Game {

class UIView;

// Turns the plain views read from layout files into the classes their nodes' type names select, in place,
// so every reference to a view keeps working; and makes views of a named class for nodes built at run time.
// Names are compared exactly. A name whose class is not registered leaves a plain view, which still draws
// its image. The toolkit's classes are built in; the game's views register themselves.
class ViewFactory {
public:
    using Transformer = void (*)(Engine::PointerTo<UIView>& view);

    // How many type names the factory knows (with or without a class).
    static constexpr int kTypeNameCount = 68;

    static ViewFactory& GetInstance();
    static void DestroyInstance();
    // Tests only: DestroyInstance, and every type name back to its built-in class (registrations outlive
    // the instance otherwise).
    static void ResetInstance();

    // Nothing for a null reference or an unknown name.
    void TransformView(Engine::PointerTo<UIView>& view, const std::string& typeName);
    Engine::PointerTo<UIView> CreateView(const std::string& typeName);

    // Gives a known type name its class; false for a name the factory does not know.
    static bool RegisterClass(const char* typeName, Transformer transformer);
    // The transformer of a class D: the held view becomes a D.
    template <class D> static void TransformTo(Engine::PointerTo<UIView>& view) {
        view.template TransformToDerivedType<D>(true);
    }

private:
    ViewFactory() = default;
};

} // namespace Game
