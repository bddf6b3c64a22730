#include "platform/render/PngRows.h"

#include <stdexcept>

// The browser's libraries carry no PNG encoder that takes rows; HD pictures are not offered there.
struct PngRows::Encoder {};

bool PngRows::Available() { return false; }
PngRows::PngRows(int, int, int) { throw std::runtime_error("the browser build writes no PNG row by row"); }
PngRows::~PngRows() = default;
void PngRows::Write(const std::uint8_t*, int) {}
std::vector<std::uint8_t> PngRows::Finish() { return {}; }
