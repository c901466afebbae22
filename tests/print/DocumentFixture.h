#pragma once
// A small hotel world for the printout tests: the two hotels' letterheads, VAT and stay-tax
// parameters, Greek number formats, logo and signature pictures, and a clean dialog record.

#include "PrintTestSupport.h"
#include "common/Documents.h"
#include "common/NumberFormat.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

Money M(const char* text);

class DocumentTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  QStringList& messages() { return ScriptedDialogs::instance().messages; }
  // The paper of the built-in PDF printer; the layouts below are laid out on it.
  static TPrintMetrics a4(bool landscape, int points) { return TPrintMetrics::a4(landscape, points); }

private:
  TNumberFormatSettings savedFormats_;
};

// Texts of a page from the first text that equals `from` on, as many as `count`.
QStringList TextsFrom(const TPrintLayout& layout, int page, const QString& from, int count);
