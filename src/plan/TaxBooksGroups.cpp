#include "plan/TaxBooksGroups.h"

TTaxBooksGroups GroupTaxBooksRooms(const QList<TTaxBooksRoom>& rooms) {
  TTaxBooksGroups out;
  for (const TTaxBooksRoom& room : rooms) {
    TTaxBooksGroup* target = nullptr;
    for (TTaxBooksGroup& g : out.groups)
      if (g.count > 0 && g.price == room.price) {
        target = &g;
        break;
      }
    if (!target)
      for (TTaxBooksGroup& g : out.groups)
        if (g.count == 0) {
          target = &g;
          target->price = room.price;
          break;
        }
    if (!target) {
      out.tooManyPrices = true;
      continue;
    }
    ++target->count;
    target->board = room.board;
  }
  return out;
}
