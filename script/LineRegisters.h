// The twenty line registers: where the analysis found the anchors and the lines of an earlier edit.
#pragma once

#include <array>
#include <string_view>

namespace glutwacht {

// Each register holds a zero-based line index of the script, or 0 for "not
// found"; a hit on line 0 therefore also reads as not found.
struct LineRegisters {
  int FireLine1 = 0;
  int FireLine2 = 0;
  int FireLine3 = 0;
  int GodLine1 = 0;
  int GodLine2 = 0;
  int GodLine3 = 0;
  int PainLine1 = 0;
  int PainLine2 = 0;
  int PainLine3 = 0;
  int WeatherLine1 = 0;
  int WeatherLine2 = 0;
  int WeatherLine3 = 0;
  int ToolsVariableLine = 0;
  int ToolsInitLine1 = 0;
  int ToolsInitLine2 = 0;
  int ToolsNewToolLine = 0;
  int PosPrivateVariable = 0;
  int PosToolsInit1 = 0;
  int PosToolsInit2 = 0;
  int PosToolsNewSet = 0;

  bool operator==(const LineRegisters&) const = default;
};

// The registers by name, in the window's order, for listing them (the
// command-line program's JSON, tests).
struct LineRegisterField {
  std::string_view name;
  int LineRegisters::*member;
};

inline constexpr std::array<LineRegisterField, 20> kLineRegisterFields{{
    {"FireLine1", &LineRegisters::FireLine1},
    {"FireLine2", &LineRegisters::FireLine2},
    {"FireLine3", &LineRegisters::FireLine3},
    {"GodLine1", &LineRegisters::GodLine1},
    {"GodLine2", &LineRegisters::GodLine2},
    {"GodLine3", &LineRegisters::GodLine3},
    {"PainLine1", &LineRegisters::PainLine1},
    {"PainLine2", &LineRegisters::PainLine2},
    {"PainLine3", &LineRegisters::PainLine3},
    {"WeatherLine1", &LineRegisters::WeatherLine1},
    {"WeatherLine2", &LineRegisters::WeatherLine2},
    {"WeatherLine3", &LineRegisters::WeatherLine3},
    {"ToolsVariableLine", &LineRegisters::ToolsVariableLine},
    {"ToolsInitLine1", &LineRegisters::ToolsInitLine1},
    {"ToolsInitLine2", &LineRegisters::ToolsInitLine2},
    {"ToolsNewToolLine", &LineRegisters::ToolsNewToolLine},
    {"PosPrivateVariable", &LineRegisters::PosPrivateVariable},
    {"PosToolsInit1", &LineRegisters::PosToolsInit1},
    {"PosToolsInit2", &LineRegisters::PosToolsInit2},
    {"PosToolsNewSet", &LineRegisters::PosToolsNewSet},
}};

}  // namespace glutwacht
