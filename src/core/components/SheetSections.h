#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/**
 * The screens the home screen opens over its cards. `None` stands for "no screen", so one value
 * (an optional section) can say which screen is shown. Home cards of several subsystems ask for a
 * screen, so the names live here.
 */
namespace SheetSections {
Q_NAMESPACE
QML_NAMED_ELEMENT(SheetSections)

enum Section { None = -1, Settings = 0, CityManager, Alerts, Radar };
Q_ENUM_NS(Section)
} // namespace SheetSections

/**
 * A two-way handle on "the screen to show" that a view is given instead of the owner's state: the
 * view reads `value` and writes it to ask for a screen (or `SheetSections.None` to close). The owner
 * decides what a write means by subclassing `write`; the base class simply stores the value, which
 * is what previews and tests of a single card need.
 */
class SheetBinding : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SheetSections::Section value READ value WRITE setValue NOTIFY valueChanged FINAL)

public:
    using QObject::QObject;

    SheetSections::Section value() const { return read(); }
    /** Asks for @p section (None closes); what happens is the owner's rule. */
    void setValue(SheetSections::Section section) { write(section); }

    /** Opens @p section (an int so that QML can pass the enum directly). */
    Q_INVOKABLE void open(int section) { setValue(static_cast<SheetSections::Section>(section)); }
    Q_INVOKABLE void close() { setValue(SheetSections::None); }

signals:
    /** The value read through this handle may have changed. */
    void valueChanged();

protected:
    virtual SheetSections::Section read() const { return m_value; }
    virtual void write(SheetSections::Section section)
    {
        if (m_value == section)
            return;
        m_value = section;
        emit valueChanged();
    }

private:
    SheetSections::Section m_value = SheetSections::None;
};
