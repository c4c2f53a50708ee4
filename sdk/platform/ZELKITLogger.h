#pragma once

// The platform SDK's one logger. Formats are printf formats; they begin with "%s***", the "%s" being the
// writer's __PRETTY_FUNCTION__.
class ZELKITLogger {
public:
    static ZELKITLogger* sharedInstance();
    void zelkitLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
};
