#pragma once
// The five rows of person controls that both guest editors show (a room in house, a former
// stay): name and passport in capitals within their columns, a birthday picker whose empty
// date shows blank, and a nationality box that completes from the country list.

#include "guests/GuestEntries.h"

#include <QStringList>
#include <QWidget>
#include <array>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class TTextEdit;

class TGuestRows : public QWidget {
  Q_OBJECT
public:
  explicit TGuestRows(QWidget* parent = nullptr);

  // Each nationality list emptied and given the countries.
  void FillCountries(const QStringList& countries);
  void Show(const TGuestEntries& entries);
  // The rows as typed, each through TakeGuestEntry.
  TGuestEntries Entries() const;

  QGridLayout* grid() const { return grid_; }

  std::array<TTextEdit*, 5> edName{};
  std::array<QDateEdit*, 5> dtBirthday{};
  std::array<TTextEdit*, 5> edPassport{};
  std::array<QComboBox*, 5> cbxNationality{};

private:
  QGridLayout* grid_;
};
