#include "common/ColorCodes.h"

TSystemColorRole SystemColorRole(int n) {
  using P = QPalette;
  switch (n) {
    case 0: return {P::Active, P::Button};              // scroll bar
    case 1: return {P::Active, P::Window};              // desktop
    case 2: return {P::Active, P::Highlight};           // active caption
    case 3: return {P::Inactive, P::Highlight};         // inactive caption
    case 4: return {P::Active, P::Window};              // menu
    case 5: return {P::Active, P::Base};                // window background
    case 6: return {P::Active, P::Shadow};              // window frame
    case 7: return {P::Active, P::WindowText};          // menu text
    case 8: return {P::Active, P::Text};                // window text
    case 9: return {P::Active, P::HighlightedText};     // caption text
    case 10: return {P::Active, P::Window};             // active border
    case 11: return {P::Inactive, P::Window};           // inactive border
    case 12: return {P::Active, P::Dark};               // application work space
    case 13: return {P::Active, P::Highlight};          // highlight
    case 14: return {P::Active, P::HighlightedText};    // highlighted text
    case 15: return {P::Active, P::Button};             // button face
    case 16: return {P::Active, P::Dark};               // button shadow
    case 17: return {P::Disabled, P::Text};             // grey text
    case 18: return {P::Active, P::ButtonText};         // button text
    case 19: return {P::Inactive, P::HighlightedText};  // inactive caption text
    case 20: return {P::Active, P::Light};              // button highlight
    case 21: return {P::Active, P::Shadow};             // 3-D dark shadow
    case 22: return {P::Active, P::Midlight};           // 3-D light
    case 23: return {P::Active, P::ToolTipText};        // tool-tip text
    case 24: return {P::Active, P::ToolTipBase};        // tool-tip background
    case 26: return {P::Active, P::Link};               // hot-tracked item
    case 27: return {P::Active, P::Highlight};          // gradient of the active caption
    case 28: return {P::Inactive, P::Highlight};        // gradient of the inactive caption
    case 29: return {P::Active, P::Highlight};          // highlighted menu item
    case 30: return {P::Active, P::Window};             // menu bar
    default: return {P::Active, P::Window};             // unknown: the window's face
  }
}

QColor ColorFromCode(TColor code, const QPalette& palette) {
  if (code == ClDefault) return {};
  if (code & ClSystemBase) {
    const TSystemColorRole r = SystemColorRole(int(code & 0xff));
    return palette.color(r.group, r.role);
  }
  return QColor(int(code & 0xff), int((code >> 8) & 0xff), int((code >> 16) & 0xff));
}

TColor CodeFromColor(const QColor& color) {
  if (!color.isValid()) return ClDefault;
  const QColor rgb = color.toRgb();
  return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}

QColor TextColorOn(const QColor& background) {
  const int brightness = (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
  return brightness < 128 ? QColor(Qt::white) : QColor(Qt::black);
}
