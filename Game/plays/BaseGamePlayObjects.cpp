#include "Game/battle/EffectObject.h"
#include "Game/plays/BaseGamePlay.h"

namespace Game {

Engine::PointerTo<EffectObject> BaseGamePlay::CreateEffectObject(const char* file,
                                                                 const Engine::Vector3<float>& point,
                                                                 const Engine::IndexTo<UINode>& popup) {
    Engine::PointerTo<EffectObject> object;
    object.Create()->Init(file, point);
    object->SetPopup(popup);
    m_objects.InsertTail(Engine::PointerTo<GameObject>(object));
    return object;
}

void BaseGamePlay::RemoveGameObject(const Engine::PointerTo<GameObject>& object) {
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        if (m_objects.Item(index).Get() == object.Get()) {
            m_objects.UnLink(index);
            m_objects.FreeItem(index);
            return;
        }
    }
}

} // namespace Game
