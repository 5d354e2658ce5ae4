// ui::LimitedTextValidator's check of typed text.
#include "platform/ui/limited_text_validator.h"

#include "platform/ui/text.h"

namespace ui {

// Judges the proposed text whole and answers Acceptable or Invalid, never Intermediate, so a line
// edit using it refuses the offending keystroke or paste at once.
LimitedTextValidator::LimitedTextValidator(int MaxLength, QObject* Parent) : QValidator(Parent), maxLength_(MaxLength)
{
}

QValidator::State LimitedTextValidator::validate(QString& Input, int&) const
{
    if (Input.size() > maxLength_ || !FromQStringExactly(Input))
        return Invalid;
    return Acceptable;
}

}  // namespace ui
