// The text Estimate Comparison report (declared with the other writers in
// text_reports.h): up to three estimates side by side, each calculated first
// when its results are stale.
#pragma once
