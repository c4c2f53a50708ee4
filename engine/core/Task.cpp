/*
 * Supplies Task's destructor and fallback type name.
 */
#include "engine/core/Task.h"

namespace Engine {

Task::~Task() = default;

const char* Task::GetTypeName() const {
    // TaskQueue::RemoveByTypeName("Task") matches tasks that don't override this.
    return "Task";
}

} // namespace Engine
