#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A binary property list as a writer that shares equal objects makes one: a dictionary whose keys "k00",
// "k01", ... (at most 100 of them) all name one data object of `dataSize` bytes, beside the short text
// entries given.
std::vector<std::uint8_t>
WriteSharedDataPropertyList(std::size_t names, std::size_t dataSize,
                            const std::vector<std::pair<std::string, std::string>>& texts = {});

} // namespace TestSupport
