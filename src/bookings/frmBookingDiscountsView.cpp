/*
 * Shows how the discounts of a priced stay add up, on a totals page and two pages with one line
 * per night, for accommodation and board. The constructor builds the controls and records the
 * edits and memos in edits_ and memos_. At each showing FormShow clears those two lists, builds
 * the breakdown from PricingResult and copies its ready-made texts into the controls; no amount is
 * calculated here. ShowNights fills either night page through a set of control pointers. The
 * window's width follows the page on show.
 */
#include "bookings/frmBookingDiscountsView.h"

#include "bookings/DiscountsBreakdown.h"
#include "kit/WidgetControls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/WidgetModal.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One column of the night table as text, the column chosen by a pointer to the night's field. A
// night whose text is empty still takes a line: "100", "" and "90" give three lines with a blank
// one between. Skipping empty texts would move later nights up beside the wrong date.
QString Lines(const QList<TBreakdownNight>& nights, QString TBreakdownNight::*field) {
  QStringList out;
  for (const TBreakdownNight& n : nights) out << n.*field;
  return out.join(QLatin1Char('\n'));
}

// The controls of one night page; the board page has no person-reduction column (null).
struct TNightControls {
  // FormShow fills this struct by position, so the order of the fields is binding. Swapping two
  // pointers of the same type still compiles and shows values in the wrong column; a field added
  // here needs its place in both lists there.
  QLineEdit* days;
  QPlainTextEdit *date, *rates, *paxReduct, *earlyBooking, *nonRefundable, *opaque, *offer, *final;
  QLabel *paxReductLabel, *earlyBookingLabel, *nonRefundableLabel, *opaqueLabel, *offerLabel;
  QLineEdit *totalPaxReduct, *totalEarlyBooking, *totalNonRefundable, *totalOpaque, *totalOffer;
  QLineEdit *totalStart, *totalFinal;
};

// Copies a page's texts into the controls given. It clears nothing itself, so controls left out
// keep what they held, and FormShow has to empty the memos and edits first. Apart from the
// person-reduction group, every pointer is used unchecked and must be set.
void ShowNights(const TBreakdownPage& p, const TNightControls& c) {
  c.days->setText(p.TotalDays);
  c.date->setPlainText(Lines(p.Nights, &TBreakdownNight::Date));
  c.rates->setPlainText(Lines(p.Nights, &TBreakdownNight::Rate));
  // The memo stands for its whole group: when it is null, the label and the total are not touched
  // and may be null too, as in the board page's list. When it is set, both must be set.
  if (c.paxReduct) {
    c.paxReduct->setPlainText(Lines(p.Nights, &TBreakdownNight::PaxReduct));
    c.paxReductLabel->setText(p.PaxReductLabel);
    c.totalPaxReduct->setText(p.TotalPaxReduct);
  }
  c.earlyBooking->setPlainText(Lines(p.Nights, &TBreakdownNight::EarlyBooking));
  c.nonRefundable->setPlainText(Lines(p.Nights, &TBreakdownNight::NonRefundable));
  c.opaque->setPlainText(Lines(p.Nights, &TBreakdownNight::Opaque));
  c.offer->setPlainText(Lines(p.Nights, &TBreakdownNight::Offer));
  c.final->setPlainText(Lines(p.Nights, &TBreakdownNight::Final));
  c.earlyBookingLabel->setText(p.EarlyBookingLabel);
  c.nonRefundableLabel->setText(p.NonRefundableLabel);
  c.opaqueLabel->setText(p.OpaqueLabel);
  c.offerLabel->setText(p.OfferLabel);
  c.totalEarlyBooking->setText(p.TotalEarlyBooking);
  c.totalNonRefundable->setText(p.TotalNonRefundable);
  c.totalOpaque->setText(p.TotalOpaque);
  c.totalOffer->setText(p.TotalOffer);
  c.totalStart->setText(p.TotalStartPrice);
  c.totalFinal->setText(p.TotalFinalPrice);
}

}  // namespace

TfrmBookingDiscountsView::TfrmBookingDiscountsView(QWidget* parent) : TFormDialog(parent) {
  setObjectName(QStringLiteral("frmBookingDiscountsView"));
  setWindowTitle(QStringLiteral("Εκπτώσεις προσφορών αναλυτικά"));
  auto* main = new QVBoxLayout(this);
  pageDiscounts = new QTabWidget(this);
  pageDiscounts->setObjectName(QStringLiteral("pageDiscounts"));
  main->addWidget(pageDiscounts);

  // Makes a read-only edit and records it in edits_, which is how FormShow finds it to clear. An
  // edit made on this form without this helper would keep its text from the previous showing.
  const auto edit = [this](QWidget* parent, const QString& name, int width = 72, bool right = true) {
    QLineEdit* e = MakeReadOnlyEdit(parent, name, {.fixedWidth = width, .rightAligned = right});
    edits_ << e;
    return e;
  };

  // ---- totals -------------------------------------------------------------------------------
  tsTotals = new QWidget(pageDiscounts);
  tsTotals->setObjectName(QStringLiteral("tsTotals"));
  pageDiscounts->addTab(tsTotals, QStringLiteral("ΣΥΝΟΛΑ"));
  {
    auto* grid = new QGridLayout(tsTotals);
    // The next free grid row, shared by reference with the two helpers below. Each helper leaves
    // it past the rows it filled, so the order of the calls is the order on screen.
    int row = 0;
    grid->addWidget(MakeLabel(tsTotals, {}, QStringLiteral("Διαμονή"), true), row, 1, Qt::AlignCenter);
    grid->addWidget(MakeLabel(tsTotals, {}, QStringLiteral("Διατροφή"), true), row, 2, Qt::AlignCenter);
    grid->addWidget(MakeLabel(tsTotals, {}, QStringLiteral("Σύνολο"), true), row, 3, Qt::AlignCenter);
    ++row;
    // Places one captioned row with accommodation, board and sum in columns 1 to 3. A null edit
    // leaves its cell empty, as for the person reduction, which has no board amount.
    const auto line = [&](const QString& caption, QLineEdit* accom, QLineEdit* food, QLineEdit* total = nullptr) {
      grid->addWidget(MakeLabel(tsTotals, {}, caption), row, 0);
      if (accom) grid->addWidget(accom, row, 1);
      if (food) grid->addWidget(food, row, 2);
      if (total) grid->addWidget(total, row, 3);
      ++row;
    };
    edPaxReduct = edit(tsTotals, QStringLiteral("edPaxReduct"));
    edAccomNonRefund = edit(tsTotals, QStringLiteral("edAccomNonRefund"));
    edAccomEarlyBook = edit(tsTotals, QStringLiteral("edAccomEarlyBook"));
    edAccomOpaque = edit(tsTotals, QStringLiteral("edAccomOpaque"));
    edFoodNonRefund = edit(tsTotals, QStringLiteral("edFoodNonRefund"));
    edFoodEarlyBook = edit(tsTotals, QStringLiteral("edFoodEarlyBook"));
    edFoodOpaque = edit(tsTotals, QStringLiteral("edFoodOpaque"));
    line(QStringLiteral("Έκπτωση ατόμου"), edPaxReduct, nullptr);
    line(QStringLiteral("Non refundable"), edAccomNonRefund, edFoodNonRefund);
    line(QStringLiteral("Early booking"), edAccomEarlyBook, edFoodEarlyBook);
    line(QStringLiteral("Opaque"), edAccomOpaque, edFoodOpaque);

    // Builds a heading and three offer rows. The edits are stored through the array pointers, so
    // each array passed must hold at least three. The object names come from the prefix and a
    // number counted from 1: "Accom" with n = 0 gives edAccomDisc1Days.
    const auto offers = [&](const QString& caption, const QString& prefix, QLineEdit** days, QLineEdit** amount,
                            QLineEdit** name) {
      grid->addWidget(MakeLabel(tsTotals, {}, caption, true), row++, 0, 1, 4);
      for (int n = 0; n < 3; ++n) {
        days[n] = edit(tsTotals, QStringLiteral("ed%1Disc%2Days").arg(prefix).arg(n + 1), 40);
        amount[n] = edit(tsTotals, QStringLiteral("ed%1Disc%2Ammount").arg(prefix).arg(n + 1));
        name[n] = edit(tsTotals, QStringLiteral("ed%1Disc%2Name").arg(prefix).arg(n + 1), 0, false);
        grid->addWidget(days[n], row, 0, Qt::AlignRight);
        grid->addWidget(amount[n], row, 1);
        // The name covers columns 2 and 3, since an offer row has no separate board amount or sum.
        grid->addWidget(name[n], row, 2, 1, 2);
        ++row;
      }
    };
    offers(QStringLiteral("Προσφορές διαμονής"), QStringLiteral("Accom"), edAccomDiscDays, edAccomDiscAmmount,
           edAccomDiscName);
    offers(QStringLiteral("Προσφορές διατροφής"), QStringLiteral("Food"), edFoodDiscDays, edFoodDiscAmmount,
           edFoodDiscName);

    edBookingDays = edit(tsTotals, QStringLiteral("edBookingDays"), 40);
    grid->addWidget(MakeLabel(tsTotals, {}, QStringLiteral("Ημέρες")), row, 0);
    // The row moves on only here, after the caption was placed, so that caption and box share it.
    grid->addWidget(edBookingDays, row++, 1, Qt::AlignLeft);
    edAccomStartCharge = edit(tsTotals, QStringLiteral("edAccomStartCharge"));
    edAccomFinalCharge = edit(tsTotals, QStringLiteral("edAccomFinalCharge"));
    edAccomDiff = edit(tsTotals, QStringLiteral("edAccomDiff"));
    edFoodStartCharge = edit(tsTotals, QStringLiteral("edFoodStartCharge"));
    edFoodFinalCharge = edit(tsTotals, QStringLiteral("edFoodFinalCharge"));
    edFoodDiff = edit(tsTotals, QStringLiteral("edFoodDiff"));
    edBookingStartCharge = edit(tsTotals, QStringLiteral("edBookingStartCharge"));
    edBookingFinalCharge = edit(tsTotals, QStringLiteral("edBookingFinalCharge"));
    edBookingDiff = edit(tsTotals, QStringLiteral("edBookingDiff"));
    line(QStringLiteral("Αρχική χρέωση"), edAccomStartCharge, edFoodStartCharge, edBookingStartCharge);
    line(QStringLiteral("Τελική χρέωση"), edAccomFinalCharge, edFoodFinalCharge, edBookingFinalCharge);
    line(QStringLiteral("Διαφορά"), edAccomDiff, edFoodDiff, edBookingDiff);

    edFoodOverlap = edit(tsTotals, QStringLiteral("edFoodOverlap"));
    cbFoodOverflow = MakeCheckBox(tsTotals, QStringLiteral("cbFoodOverflow"), QStringLiteral("Υπερχείληση"));
    cbFoodOverflow->setEnabled(false);
    grid->addWidget(MakeLabel(tsTotals, {}, QStringLiteral("Προσφορά αλληλοκάλυψης")), row, 0);
    grid->addWidget(edFoodOverlap, row, 1);
    grid->addWidget(cbFoodOverflow, row, 2, 1, 2);
    // row still points at the line just placed, so row + 1 is the first empty one. Giving it the
    // stretch makes it take the spare height and keeps the rows above together at the top.
    grid->setRowStretch(row + 1, 1);
  }

  // ---- the night pages: parallel memos, captions above, totals below ------------------------
  struct TColumn {
    // When label is set, this text only names the label, and the visible caption is set later.
    QString caption;  // fixed caption, or the label's name when label is set
    // The address of the form's member, so that nightPage can store the label it makes there; null
    // for a fixed caption. memo and total work the same way.
    QLabel** label;
    QPlainTextEdit** memo;
    QString memoName;
    QLineEdit** total;
    QString totalName;
  };
  // Builds a night page from its column list, left to right: caption in row 0, memo in row 1,
  // total in row 2. Each memo is then linked to every other one of the page, which makes 90 links
  // for the ten accommodation columns and 72 for the nine board columns. The links run both ways
  // but do not loop, because a scroll bar signals only when its value really changes.
  const auto nightPage = [&](QWidget* page, std::initializer_list<TColumn> columns) {
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(2);
    QList<QPlainTextEdit*> pageMemos;
    int c = 0;
    for (const TColumn& col : columns) {
      // Exactly one of name and text is filled: a label that changes gets its object name and no
      // text, a fixed caption gets its text and no name.
      QLabel* caption = MakeLabel(page, col.label ? col.caption : QString(), col.label ? QString() : col.caption, true);
      if (col.label) *col.label = caption;
      grid->addWidget(caption, 0, c, Qt::AlignCenter);
      QPlainTextEdit* memo = MakeMemo(page, col.memoName, true, false);
      // Hiding the bar does not stop scrolling. Its value still changes with the wheel or the
      // keys, and the links below pass that value on.
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      *col.memo = memo;
      // memos_ collects both night pages for clearing, while pageMemos keeps the scroll links
      // within one page.
      memos_ << memo;
      pageMemos << memo;
      grid->addWidget(memo, 1, c);
      if (col.total) {
        *col.total = edit(page, col.totalName, 0);
        grid->addWidget(*col.total, 2, c);
      }
      // The memo's object name also decides its share of the width: memAccomDisc1 gets 3 parts,
      // memAccomRates 2. Renaming a memo can therefore change the layout.
      grid->setColumnStretch(c, col.memoName.contains(QStringLiteral("Disc")) ? 3 : 2);
      ++c;
    }
    // The memos scroll together, so a line stays beside its night's date.
    for (QPlainTextEdit* from : pageMemos)
      for (QPlainTextEdit* to : pageMemos)
        if (from != to)
          Connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to,
                  [to](int v) { to->verticalScrollBar()->setValue(v); });
  };
  tsAccomodation = new QWidget(pageDiscounts);
  tsAccomodation->setObjectName(QStringLiteral("tsAccomodation"));
  // Tabs are numbered in the order they are added: totals 0, accommodation 1, board 2.
  // pageDiscountsChange uses that number to pick from PageWidths, so a change of order must be
  // made in both.
  pageDiscounts->addTab(tsAccomodation, QStringLiteral("ΔΙΑΜΟΝΗ"));
  nightPage(tsAccomodation,
            {
                {QStringLiteral("Ημερομηνία"), nullptr, &memAccomDate, QStringLiteral("memAccomDate"),
                 &edAccomTotalDays, QStringLiteral("edAccomTotalDays")},
                {QStringLiteral("Τιμή"), nullptr, &memAccomRates, QStringLiteral("memAccomRates"),
                 &edAccomTotalStartPrice, QStringLiteral("edAccomTotalStartPrice")},
                {QStringLiteral("lbAccomPXRD"), &lbAccomPXRD, &memAccomPXRED, QStringLiteral("memAccomPXRED"),
                 &edAccomTotalPXRED, QStringLiteral("edAccomTotalPXRED")},
                {QStringLiteral("lbAccomEBK"), &lbAccomEBK, &memAccomEBK, QStringLiteral("memAccomEBK"),
                 &edAccomTotalEBK, QStringLiteral("edAccomTotalEBK")},
                {QStringLiteral("lbAccomNREF"), &lbAccomNREF, &memAccomNREF, QStringLiteral("memAccomNREF"),
                 &edAccomTotalNRF, QStringLiteral("edAccomTotalNRF")},
                {QStringLiteral("lbAccomOPQ"), &lbAccomOPQ, &memAccomOPQ, QStringLiteral("memAccomOPQ"),
                 &edAccomTotalOPQ, QStringLiteral("edAccomTotalOPQ")},
                {QStringLiteral("lbAccomDisc1"), &lbAccomDisc1, &memAccomDisc1, QStringLiteral("memAccomDisc1"),
                 &edAccomTotalDisc1, QStringLiteral("edAccomTotalDisc1")},
                {QStringLiteral("ΠΡΟΣΦΟΡΑ 2"), nullptr, &memAccomDisc2, QStringLiteral("memAccomDisc2"),
                 &edAccomTotalDisc2, QStringLiteral("edAccomTotalDisc2")},
                {QStringLiteral("ΠΡΟΣΦΟΡΑ 3"), nullptr, &memAccomDisc3, QStringLiteral("memAccomDisc3"),
                 &edAccomTotalDisc3, QStringLiteral("edAccomTotalDisc3")},
                {QStringLiteral("Τελική τιμή"), nullptr, &memAccomFinalRates, QStringLiteral("memAccomFinalRates"),
                 &edAccomTotalFinalPrice, QStringLiteral("edAccomTotalFinalPrice")},
            });
  tsBoard = new QWidget(pageDiscounts);
  tsBoard->setObjectName(QStringLiteral("tsBoard"));
  pageDiscounts->addTab(tsBoard, QStringLiteral("ΔΙΑΤΡΟΦΗ"));
  // The same columns as for accommodation, without the person reduction.
  nightPage(tsBoard,
            {
                {QStringLiteral("Ημερομηνία"), nullptr, &memFoodDate, QStringLiteral("memFoodDate"), &edFoodTotalDays,
                 QStringLiteral("edFoodTotalDays")},
                {QStringLiteral("Τιμή"), nullptr, &memFoodRates, QStringLiteral("memFoodRates"), &edFoodTotalStartPrice,
                 QStringLiteral("edFoodTotalStartPrice")},
                {QStringLiteral("lbFoodEBK"), &lbFoodEBK, &memFoodEBK, QStringLiteral("memFoodEBK"), &edFoodTotalEBK,
                 QStringLiteral("edFoodTotalEBK")},
                {QStringLiteral("lbFoodNREF"), &lbFoodNREF, &memFoodNREF, QStringLiteral("memFoodNREF"),
                 &edFoodTotalNRF, QStringLiteral("edFoodTotalNRF")},
                {QStringLiteral("lbFoodOPQ"), &lbFoodOPQ, &memFoodOPQ, QStringLiteral("memFoodOPQ"), &edFoodTotalOPQ,
                 QStringLiteral("edFoodTotalOPQ")},
                {QStringLiteral("lbFoodDisc1"), &lbFoodDisc1, &memFoodDisc1, QStringLiteral("memFoodDisc1"),
                 &edFoodTotalDisc1, QStringLiteral("edFoodTotalDisc1")},
                {QStringLiteral("ΠΡΟΣΦΟΡΑ 2"), nullptr, &memFoodDisc2, QStringLiteral("memFoodDisc2"),
                 &edFoodTotalDisc2, QStringLiteral("edFoodTotalDisc2")},
                {QStringLiteral("ΠΡΟΣΦΟΡΑ 3"), nullptr, &memFoodDisc3, QStringLiteral("memFoodDisc3"),
                 &edFoodTotalDisc3, QStringLiteral("edFoodTotalDisc3")},
                {QStringLiteral("Τελική τιμή"), nullptr, &memFoodFinalRates, QStringLiteral("memFoodFinalRates"),
                 &edFoodTotalFinalPrice, QStringLiteral("edFoodTotalFinalPrice")},
            });
  // The changing labels were made without text, so they start with these captions. ShowNights
  // replaces them with the breakdown's own; the board labels keep theirs as long as no filled
  // board page is shown.
  lbAccomPXRD->setText(QStringLiteral("PXRD"));
  lbAccomEBK->setText(QStringLiteral("EBK "));
  lbAccomNREF->setText(QStringLiteral("NREF "));
  lbAccomOPQ->setText(QStringLiteral("OPQ "));
  lbAccomDisc1->setText(QStringLiteral("ΠΡΟΣΦΟΡΑ 1 "));
  lbFoodEBK->setText(QStringLiteral("EBK "));
  lbFoodNREF->setText(QStringLiteral("NREF "));
  lbFoodOPQ->setText(QStringLiteral("OPQ "));
  lbFoodDisc1->setText(QStringLiteral("ΠΡΟΣΦΟΡΑ 1 "));

  resize(PageWidths[0], 560);
  // Connected last on purpose: adding the first tab already emits currentChanged, and the handler
  // would then run on a form only partly built.
  Connect(pageDiscounts, &QTabWidget::currentChanged, this, [this] { pageDiscountsChange(); });
}

// Fits the window to the page on show: the size policies are changed first, then the layout is
// recalculated, then the width is set. The height stays as the user left it.
void TfrmBookingDiscountsView::pageDiscountsChange() {
  const int page = pageDiscounts->currentIndex();
  // Only the page on show counts for the window's least size, so the narrow totals page can
  // have the narrow window.
  for (int i = 0; i < pageDiscounts->count(); ++i)
    pageDiscounts->widget(i)->setSizePolicy(i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                            i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  // Applies the new policies at once. Otherwise the resize below could still be held to the least
  // width of a wider page shown before.
  layout()->activate();
  // currentIndex() is -1 when there is no page, so the range is checked before it is used as an
  // index.
  if (page >= 0 && page < 3) resize(PageWidths[page], height());
}

// Refills the whole form at each showing, so values from an earlier one do not remain. The order
// matters: everything is cleared before the breakdown is written.
void TfrmBookingDiscountsView::FormShow() {
  move(10, 10);
  pageDiscounts->setCurrentIndex(0);
  // Called directly because setCurrentIndex emits nothing when page 0 is already current, as at
  // the first showing. The page sizes and the width would then not be set.
  pageDiscountsChange();
  // Needed above all for the board page, which is filled only on a condition and would otherwise
  // show the previous booking's nights.
  for (QLineEdit* e : edits_) e->clear();
  for (QPlainTextEdit* m : memos_) m->clear();

  const TDiscountsBreakdown b = BuildDiscountsBreakdown(PricingResult);
  const TBreakdownTotals& t = b.Totals;
  edPaxReduct->setText(t.PaxReduct);
  edAccomNonRefund->setText(t.AccomNonRefund);
  edAccomEarlyBook->setText(t.AccomEarlyBook);
  edAccomOpaque->setText(t.AccomOpaque);
  // Offer n of accommodation and of board share a pass, n running from 0 to 2 like the arrays made
  // in the constructor.
  for (int n = 0; n < 3; ++n) {
    edAccomDiscDays[n]->setText(t.AccomDiscounts[size_t(n)].Days);
    edAccomDiscAmmount[n]->setText(t.AccomDiscounts[size_t(n)].Amount);
    edAccomDiscName[n]->setText(t.AccomDiscounts[size_t(n)].Name);
    edFoodDiscDays[n]->setText(t.FoodDiscounts[size_t(n)].Days);
    edFoodDiscAmmount[n]->setText(t.FoodDiscounts[size_t(n)].Amount);
    edFoodDiscName[n]->setText(t.FoodDiscounts[size_t(n)].Name);
  }
  edBookingDays->setText(t.BookingDays);
  edAccomStartCharge->setText(t.AccomStartCharge);
  edAccomFinalCharge->setText(t.AccomFinalCharge);
  edAccomDiff->setText(t.AccomDiff);
  edFoodNonRefund->setText(t.FoodNonRefund);
  edFoodEarlyBook->setText(t.FoodEarlyBook);
  edFoodOpaque->setText(t.FoodOpaque);
  edFoodStartCharge->setText(t.FoodStartCharge);
  edFoodFinalCharge->setText(t.FoodFinalCharge);
  edFoodDiff->setText(t.FoodDiff);
  edBookingStartCharge->setText(t.BookingStartCharge);
  edBookingFinalCharge->setText(t.BookingFinalCharge);
  edBookingDiff->setText(t.BookingDiff);

  // The pointers follow the field order of TNightControls: the days, eight memos, five labels,
  // five reduction totals, then the start and final totals, 21 in all.
  ShowNights(b.Accommodation, {edAccomTotalDays,
                               memAccomDate,
                               memAccomRates,
                               memAccomPXRED,
                               memAccomEBK,
                               memAccomNREF,
                               memAccomOPQ,
                               memAccomDisc1,
                               memAccomFinalRates,
                               lbAccomPXRD,
                               lbAccomEBK,
                               lbAccomNREF,
                               lbAccomOPQ,
                               lbAccomDisc1,
                               edAccomTotalPXRED,
                               edAccomTotalEBK,
                               edAccomTotalNRF,
                               edAccomTotalOPQ,
                               edAccomTotalDisc1,
                               edAccomTotalStartPrice,
                               edAccomTotalFinalPrice});
  // The board page stays empty when the board got no reduction.
  if (b.Board.Filled)
    ShowNights(b.Board, {edFoodTotalDays,
                         memFoodDate,
                         memFoodRates,
                         nullptr,
                         memFoodEBK,
                         memFoodNREF,
                         memFoodOPQ,
                         memFoodDisc1,
                         memFoodFinalRates,
                         nullptr,
                         lbFoodEBK,
                         lbFoodNREF,
                         lbFoodOPQ,
                         lbFoodDisc1,
                         nullptr,
                         edFoodTotalEBK,
                         edFoodTotalNRF,
                         edFoodTotalOPQ,
                         edFoodTotalDisc1,
                         edFoodTotalStartPrice,
                         edFoodTotalFinalPrice});
}

// Only the width is changed on closing; the next showing sets it again for the totals page.
void TfrmBookingDiscountsView::FormClose() { resize(ClosedWidth, height()); }

// The form lives only for this call, so neither the page chosen nor the window's size carries over
// to the next one.
void ShowDiscountsBreakdown(QWidget* parent) {
  TfrmBookingDiscountsView w(parent);
  ShowModal(w);
}
