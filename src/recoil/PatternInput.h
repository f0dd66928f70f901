#pragma once
// The rules of the bullet edits: up/down steps and checking typed text.
#include <string>

namespace quillet {

enum class BulletField { Interval, Horizontal, Vertical };

struct FieldRange {
    int min;
    int max;
};
FieldRange RangeOf(BulletField field);

// The leading decimal number of a text ("-12x" is -12); 0 without digits.
int LeadingNumber(const std::string& text);

// The edit's text after the up (+1) or down (-1) button: the number limited to its range.
std::string StepFieldText(BulletField field, const std::string& text, int delta);

// Drops a "-" that is not first, a leading "0" that more characters follow, a "0" right
// after "-" and a "0" right after another typed "0"; "-0" becomes "0".
std::string CleanOffsetText(const std::string& text);

// The text a typed value is replaced by; the same text when it may stay.
std::string CheckFieldText(BulletField field, const std::string& text);

}  // namespace quillet
