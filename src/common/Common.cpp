/*
 * Defines the one profile name shared program-wide; it starts empty.
 */
#include "common/Common.h"

QString ProfileName;
