#include "platform/ui/WidgetModal.h"

namespace {
TModalHandler& handler() {
  static TModalHandler h;
  return h;
}
}  // namespace

int ShowModal(QDialog& dialog) {
  if (handler()) return handler()(dialog);
  return dialog.exec();
}

void SetModalHandler(TModalHandler h) { handler() = std::move(h); }
