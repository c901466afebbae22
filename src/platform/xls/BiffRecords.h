#pragma once
// The record types of BIFF8, the records of an .xls workbook stream, that the reader and the
// writer use.

#include <QtGlobal>

enum TBiffRecord : quint16 {
  rtFormula = 0x0006,
  rtExternSheet = 0x0017,
  rtSupBook = 0x01AE,
  rtBof2 = 0x0009,  // BOF of BIFF2; BIFF3 and BIFF4 have their own
  rtEof = 0x000A,
  rtDateMode = 0x0022,
  rtFilePass = 0x002F,
  rtFont = 0x0031,
  rtContinue = 0x003C,
  rtWindow1 = 0x003D,
  rtCodepage = 0x0042,
  rtColInfo = 0x007D,
  rtBoundSheet = 0x0085,
  rtPalette = 0x0092,
  rtMulRk = 0x00BD,
  rtRString = 0x00D6,
  rtXf = 0x00E0,
  rtSst = 0x00FC,
  rtLabelSst = 0x00FD,
  rtExtSst = 0x00FF,
  rtDimensions = 0x0200,
  rtBlank = 0x0201,
  rtNumber = 0x0203,
  rtLabel = 0x0204,
  rtBoolErr = 0x0205,
  rtString = 0x0207,
  rtRow = 0x0208,
  rtBof3 = 0x0209,
  rtWindow2 = 0x023E,
  rtRk = 0x027E,
  rtStyle = 0x0293,
  rtBof4 = 0x0409,
  rtFormat = 0x041E,
  rtBof = 0x0809,
};
