// The small value types and enumerations shared by the control models and the widgetsets:
// geometry, alignments, border and window styles, colours and message box codes. Each
// published enumeration has its member names beside it, in ordinal order, as constant
// tables: nothing here runs at start.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Set.h"

namespace halvix {

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// A control's place and size: left and top edges, width and height.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const TBounds&) const = default;
};

// A width and a height, such as the extent of a text.
struct TSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const TSize&) const = default;
};

// How much a window frame takes from each side of a form's outer rectangle.
struct TFrameMetrics {
    int Left = 0;
    int Top = 0; // the caption bar included
    int Right = 0;
    int Bottom = 0;
};

using TColor = int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clDefault = 0x20000000; // the widgetset's own colour for the control

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
inline constexpr auto AlignNames =
    std::to_array<std::string_view>({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
inline constexpr auto AlignmentNames =
    std::to_array<std::string_view>({"taLeftJustify", "taRightJustify", "taCenter"});

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
inline constexpr auto FormBorderStyleNames = std::to_array<std::string_view>(
    {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});

// The frame of a memo or a panel: none or a single line (ordinals as in TFormBorderStyle).
using TBorderStyle = TFormBorderStyle;
inline constexpr auto BorderStyleNames = std::to_array<std::string_view>({"bsNone", "bsSingle"});

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
inline constexpr auto PositionNames = std::to_array<std::string_view>(
    {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter"});

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
inline constexpr auto WindowStateNames =
    std::to_array<std::string_view>({"wsNormal", "wsMinimized", "wsMaximized"});

enum TCloseAction { caNone, caHide, caFree, caMinimize };
inline constexpr auto CloseActionNames =
    std::to_array<std::string_view>({"caNone", "caHide", "caFree", "caMinimize"});

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
inline constexpr auto BevelCutNames =
    std::to_array<std::string_view>({"bvNone", "bvLowered", "bvRaised", "bvSpace"});

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
inline constexpr auto BevelShapeNames = std::to_array<std::string_view>(
    {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"});

enum TBevelStyle { bsLowered, bsRaised };
inline constexpr auto BevelStyleNames = std::to_array<std::string_view>({"bsLowered", "bsRaised"});

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
inline constexpr auto StaticBorderStyleNames =
    std::to_array<std::string_view>({"sbsNone", "sbsSingle", "sbsSunken"});

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
inline constexpr auto ScrollStyleNames =
    std::to_array<std::string_view>({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };
inline constexpr auto ComboBoxStyleNames =
    std::to_array<std::string_view>({"csDropDown", "csSimple", "csDropDownList"});

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
inline constexpr auto FontStyleNames =
    std::to_array<std::string_view>({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
inline constexpr auto ResizeStyleNames =
    std::to_array<std::string_view>({"rsNone", "rsLine", "rsUpdate", "rsPattern"});

// Mouse pointer shapes, by the ordinals the original platform gave them (crDefault 0,
// crArrow -2, ... crVSplit -15); published as plain integers.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crHandPoint = -21;

// The result of a modal form: 0 while it runs; a button's ModalResult ends it.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

// Message box buttons and icons (combined with |) and the answers.
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// How the mouse met the tray icon, as a widgetset reports it. An XEmbed tray reports the
// buttons themselves (a double click arrives as a click, then tmDoubleClick); a
// StatusNotifier host reports activations instead: tmActivate for the primary one (two
// within the double-click interval make a double click), tmMiddleClick for the secondary
// one, and tmRightClick when it asks the program for its menu.
enum TTrayMouseEvent { tmLeftClick, tmRightClick, tmDoubleClick, tmActivate, tmMiddleClick };

} // namespace halvix
