// The needle scan: the loop over blocks this processor runs fastest, the units they leave unit by
// unit, and where a line ends.
#include "script/NeedleScan.h"

#include "script/NeedleScanKernels.h"

namespace glutwacht {
namespace {

using needle_scan::BlockLoops;
using needle_scan::Blocks;
using needle_scan::Found;

// The fastest loops over blocks this processor runs, chosen once; null where
// it runs none.
const BlockLoops& fastestLoops() {
  static const BlockLoops chosen = [] {
    for (const BlockLoops& loops : {needle_scan::avx2Loops(), needle_scan::sse2Loops()}) {
      if (loops.bytes != nullptr) return loops;
    }
    return BlockLoops{};
  }();
  return chosen;
}

template <NeedleScan::Form F>
std::size_t scanIn(std::string_view text, std::size_t from, std::size_t end, bool& onlyCrLf,
                   Found& found, Blocks blocks) {
  std::size_t p = from;
  if (blocks != nullptr) p = blocks(text, p, end, onlyCrLf, found);
  return needle_scan::scanUnits<F>(text, p, end, onlyCrLf, found);
}

}  // namespace

NeedleScan::NeedleScan(ScriptEncoding encoding)
    : m_form(encoding == ScriptEncoding::Utf16LE   ? Form::Utf16LE
             : encoding == ScriptEncoding::Utf16BE ? Form::Utf16BE
                                                   : Form::Bytes) {}

std::size_t NeedleScan::scan(std::string_view text, std::size_t from, bool atEnd, Found& found) {
  found.lines = 0;
  found.needleLines = 0;
  std::size_t end = text.size() - text.size() % unitBytes();
  if (!atEnd) end = end > kLookAhead ? end - kLookAhead : 0;
  if (end <= from) return from;
  const BlockLoops& loops = fastestLoops();
  switch (m_form) {
    case Form::Bytes:
      return scanIn<Form::Bytes>(text, from, end, m_onlyCrLf, found, loops.bytes);
    case Form::Utf16LE:
      return scanIn<Form::Utf16LE>(text, from, end, m_onlyCrLf, found, loops.utf16le);
    case Form::Utf16BE:
      break;
  }
  return scanIn<Form::Utf16BE>(text, from, end, m_onlyCrLf, found, loops.utf16be);
}

std::size_t NeedleScan::lineEnd(std::string_view text, std::size_t next) const {
  const std::size_t unit = unitBytes();
  const auto is = [&](std::size_t at, char16_t c) {
    switch (m_form) {
      case Form::Bytes:
        return needle_scan::unitAt<Form::Bytes>(text, at) == c;
      case Form::Utf16LE:
        return needle_scan::unitAt<Form::Utf16LE>(text, at) == c;
      case Form::Utf16BE:
        break;
    }
    return needle_scan::unitAt<Form::Utf16BE>(text, at) == c;
  };
  // A CR before a LF is always their one break: a line holds neither.
  const std::size_t brk = next - unit;
  return brk >= unit && is(brk, u'\n') && is(brk - unit, u'\r') ? brk - unit : brk;
}

}  // namespace glutwacht
