// The demo's columns and sample rows.
#pragma once

#include "demo/demo_app.h"

// The four columns "Name", "Age", "City" and "Country"; keeps their cell indices.
void AddDemoColumns(DemoState& state);

// The 114 sample rows, and as many more numbered test rows as the options ask for, with their
// widgets, heights, expansion, locks and drag tags; keeps the rows the demo refers to later. The
// columns must exist.
void AddDemoRows(DemoState& state);
