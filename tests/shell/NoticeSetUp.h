#pragma once

#include <gtest/gtest.h>

#include <string>

namespace ShellTests {

// The scene the notice rows show their notices in.
inline constexpr const char* kNoticeScene = "9";

// The platform SDK as the notice rows run it: notices on, the app's id, landscape only, the test clocks,
// the network routed.
void UseNoticeSettings();

// A notice of the rows' scene in the SDK's store, as the notice query's reply puts it there: its style,
// kind, text, body (a text (0), a picture (1) or a page (2)) and the page its details open.
testing::AssertionResult InsertNotice(const std::string& id, int style, int kind, const std::string& text,
                                      int body, const std::string& bodyUrl, const std::string& detailsUrl);

} // namespace ShellTests
