#pragma once

// The styles of the ten states of a key. Each state starts with a default
// style of the set's own; an assigned style only replaces the reference (the
// set never deletes it), and one style may serve several states. A reference
// reads as null once its style is destroyed.

#include "KeyStyles/Style.h"

#include <QObject>
#include <QPointer>

#include <array>

class StyleSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Style* normal READ normal WRITE setNormal NOTIFY normalChanged)
    Q_PROPERTY(Style* disabled READ disabled WRITE setDisabled NOTIFY disabledChanged)
    Q_PROPERTY(Style* locked READ locked WRITE setLocked NOTIFY lockedChanged)
    Q_PROPERTY(Style* selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(Style* normalInRect READ normalInRect WRITE setNormalInRect NOTIFY normalInRectChanged)
    Q_PROPERTY(Style* selectedInRect READ selectedInRect WRITE setSelectedInRect NOTIFY selectedInRectChanged)
    Q_PROPERTY(Style* normalHovered READ normalHovered WRITE setNormalHovered NOTIFY normalHoveredChanged)
    Q_PROPERTY(Style* normalPressed READ normalPressed WRITE setNormalPressed NOTIFY normalPressedChanged)
    Q_PROPERTY(Style* selectedHovered READ selectedHovered WRITE setSelectedHovered NOTIFY selectedHoveredChanged)
    Q_PROPERTY(Style* selectedPressed READ selectedPressed WRITE setSelectedPressed NOTIFY selectedPressedChanged)

public:
    explicit StyleSet(QObject* parent = nullptr);

    Style* normal() const { return m_styles[Normal]; }
    Style* disabled() const { return m_styles[Disabled]; }
    Style* locked() const { return m_styles[Locked]; }
    Style* selected() const { return m_styles[Selected]; }
    Style* normalInRect() const { return m_styles[NormalInRect]; }
    Style* selectedInRect() const { return m_styles[SelectedInRect]; }
    Style* normalHovered() const { return m_styles[NormalHovered]; }
    Style* normalPressed() const { return m_styles[NormalPressed]; }
    Style* selectedHovered() const { return m_styles[SelectedHovered]; }
    Style* selectedPressed() const { return m_styles[SelectedPressed]; }

    void setNormal(Style* value) { assign(Normal, value, &StyleSet::normalChanged); }
    void setDisabled(Style* value) { assign(Disabled, value, &StyleSet::disabledChanged); }
    void setLocked(Style* value) { assign(Locked, value, &StyleSet::lockedChanged); }
    void setSelected(Style* value) { assign(Selected, value, &StyleSet::selectedChanged); }
    void setNormalInRect(Style* value) { assign(NormalInRect, value, &StyleSet::normalInRectChanged); }
    void setSelectedInRect(Style* value) { assign(SelectedInRect, value, &StyleSet::selectedInRectChanged); }
    void setNormalHovered(Style* value) { assign(NormalHovered, value, &StyleSet::normalHoveredChanged); }
    void setNormalPressed(Style* value) { assign(NormalPressed, value, &StyleSet::normalPressedChanged); }
    void setSelectedHovered(Style* value) { assign(SelectedHovered, value, &StyleSet::selectedHoveredChanged); }
    void setSelectedPressed(Style* value) { assign(SelectedPressed, value, &StyleSet::selectedPressedChanged); }

signals:
    void normalChanged();
    void disabledChanged();
    void lockedChanged();
    void selectedChanged();
    void normalInRectChanged();
    void selectedInRectChanged();
    void normalHoveredChanged();
    void normalPressedChanged();
    void selectedHoveredChanged();
    void selectedPressedChanged();

private:
    enum State {
        Normal,
        Disabled,
        Locked,
        Selected,
        NormalInRect,
        SelectedInRect,
        NormalHovered,
        NormalPressed,
        SelectedHovered,
        SelectedPressed,
        StateCount
    };

    void assign(State state, Style* value, void (StyleSet::*changed)());

    std::array<QPointer<Style>, StateCount> m_styles;
};
