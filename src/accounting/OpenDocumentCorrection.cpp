/*
 * Every call throws std::runtime_error, whatever the arguments, and returns no result.
 */
#include "accounting/OpenDocumentCorrection.h"

#include <stdexcept>

bool OpenDocumentCorrection(QWidget*, DbConnection&, bool, int, int) { throw std::runtime_error("not built yet"); }
