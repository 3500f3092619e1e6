/*
 * Holds the table of rating texts and the current file extensions, which start at built-in values
 * that the settings can replace.
 */
#include "core/fixed_texts.h"

TApmRatingNames* ApmRatingNames = nullptr;
std::array<std::string, kFileExtensionCount> FileExtensions = {
    StartupFileExtensions[0], StartupFileExtensions[1], StartupFileExtensions[2], StartupFileExtensions[3],
    StartupFileExtensions[4]};

std::string ApmRatingName(int factor, int level)
{
    if (!ApmRatingNames || factor < 0 || factor >= kApmFactorCount || level < 0 || level >= kApmLevelCount)
        return std::string();
    // The stored text has no terminator, so its length is given here.
    return std::string(ApmRatingNames->Text[factor][level], kApmRatingNameLength);
}

std::string GetProgramTitle()
{
    return "Quorix";
}

std::string GetVersionTitle()
{
    return "5";
}
