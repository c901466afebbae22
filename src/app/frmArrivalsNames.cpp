/*
 * Shows a list of lines in a memo that scrolls both ways and copies its whole text to the
 * clipboard from the menu. The memo is the only store: SetLines writes to it, while Lines and the
 * copy read back what it holds.
 */
#include "app/frmArrivalsNames.h"

#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmArrivalsNames::TfrmArrivalsNames(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmArrivalsNames"));
  setWindowTitle(QStringLiteral("Ονόματα πελατών αφίξεων"));
  resize(900, 500);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menu = new QMenuBar(this);
  QAction* mnCopyAll = menu->addAction(QStringLiteral("Αντιγραφή"));
  mnCopyAll->setObjectName(QStringLiteral("mnCopyAll"));
  Connect(mnCopyAll, &QAction::triggered, this, [this] { mnCopyAllClick(); });
  layout->setMenuBar(menu);
  memLines_ = MakeMemo(this, QStringLiteral("memLines"), false);
  memLines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memLines_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(memLines_);
}

void TfrmArrivalsNames::SetLines(const QStringList& lines) { memLines_->setPlainText(lines.join(u'\n')); }

// Splitting keeps empty parts, so an empty memo gives one empty line rather than an empty list.
QStringList TfrmArrivalsNames::Lines() const { return memLines_->toPlainText().split(u'\n'); }

void TfrmArrivalsNames::mnCopyAllClick() { QGuiApplication::clipboard()->setText(memLines_->toPlainText()); }
