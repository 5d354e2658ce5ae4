// ui::LimitedTextValidator: a length limit and the Windows-1252 characters only.
#pragma once

#include <QValidator>

namespace ui {

// Typing stops at MaxLength characters and refuses characters Windows-1252 lacks.
// Text set by the program is not checked, as for any validator.
class LimitedTextValidator : public QValidator {
public:
    LimitedTextValidator(int MaxLength, QObject* Parent);
    State validate(QString& Input, int& Position) const override;

private:
    int maxLength_;
};

}  // namespace ui
