#pragma once
// A two-page purchase order laid out as the demo company prints it, to look
// at the print windows without a database.

#include "platform/report/Document.h"

report::Document sampleJob();
