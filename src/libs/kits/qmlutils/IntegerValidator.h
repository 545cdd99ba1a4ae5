#pragma once

// A text-field validator for whole numbers from bottom to top, written with
// digits only (no sign, no group separators). A number above top, or any other
// character, is refused as it is typed; a number below bottom, and an empty
// text, are let through for the field to adjust when editing ends.
//
//   ZelTextField { validator: IntegerValidator { bottom: 0; top: 6000 } }

#include <QValidator>

class IntegerValidator : public QValidator
{
    Q_OBJECT
    Q_PROPERTY(int bottom READ bottom WRITE setBottom NOTIFY bottomChanged)
    Q_PROPERTY(int top READ top WRITE setTop NOTIFY topChanged)

public:
    explicit IntegerValidator(QObject* parent = nullptr);

    int bottom() const { return m_bottom; }
    void setBottom(int bottom);
    int top() const { return m_top; }
    void setTop(int top);

    State validate(QString& input, int& position) const override;

signals:
    void bottomChanged();
    void topChanged();

private:
    int m_bottom = 0;
    int m_top = 2147483647;
};
