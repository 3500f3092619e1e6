// The text Archive report (declared with the other writers in
// text_reports.h): every input of the current estimate as boxed worksheets,
// the estimate's two pages and then one page for each component.
#pragma once
