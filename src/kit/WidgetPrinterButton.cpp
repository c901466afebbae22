#include "kit/WidgetPrinterButton.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {
// A small printer drawn in code, for a desktop without an icon theme.
QIcon DrawnPrinter() {
  QPixmap pm(22, 22);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
  p.setBrush(Qt::white);
  p.drawRect(6, 2, 10, 7);  // paper in
  p.setBrush(QColor(0x70, 0x70, 0x78));
  p.drawRoundedRect(2, 8, 18, 8, 2, 2);  // body
  p.setBrush(Qt::white);
  p.drawRect(6, 13, 10, 7);  // paper out
  p.setPen(QColor(0x90, 0x90, 0x90));
  p.drawLine(8, 16, 14, 16);
  p.drawLine(8, 18, 14, 18);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x30, 0xC0, 0x30));
  p.drawEllipse(16, 10, 2, 2);
  return QIcon(pm);
}
}  // namespace

QIcon TPrinterButton::PrinterIcon() {
  // Without a desktop session (a bare X server, the offscreen platform) Qt knows no theme; the
  // Adwaita theme that Debian installs is used then.
  if (QIcon::themeName().isEmpty() && QIcon::fallbackThemeName().isEmpty())
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  for (const char* name : {"printer", "document-print"}) {
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(name));
    if (!themed.isNull() && !themed.availableSizes().isEmpty()) return themed;
  }
  return DrawnPrinter();
}

TPrinterButton::TPrinterButton(const QString& name, const QString& hint, QWidget* parent) : QToolButton(parent) {
  setObjectName(name);
  setIcon(PrinterIcon());
  setIconSize(QSize(22, 22));
  setAutoRaise(true);
  setToolTip(hint);
  setCursor(Qt::PointingHandCursor);
}
