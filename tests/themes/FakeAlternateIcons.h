#pragma once

#include "platform/AlternateIcons.h"

#include <QList>
#include <QTimer>

/**
 * A platform icon switch for tests: unsupported, failing every request, or succeeding; it records
 * every request and, like the platform, answers through the event loop.
 */
class FakeAlternateIcons : public AlternateIcons
{
public:
    enum class Mode { Unsupported, Failing, Succeeding };

    explicit FakeAlternateIcons(Mode mode = Mode::Succeeding, std::optional<QString> current = std::nullopt)
        : m_mode(mode)
        , m_current(std::move(current))
    {
    }

    bool supportsAlternateIcons() const override { return m_mode != Mode::Unsupported; }
    std::optional<QString> alternateIconName() const override { return m_current; }
    void setAlternateIconName(const std::optional<QString> &name, Completion completion) override
    {
        requests.append(name);
        std::optional<QString> error;
        if (m_mode == Mode::Failing)
            error = QStringLiteral("The operation was cancelled.");
        else
            m_current = name;
        QTimer::singleShot(0, this, [completion = std::move(completion), error] { completion(error); });
    }

    /** Every requested name, in order (none: the primary icon). */
    QList<std::optional<QString>> requests;

private:
    Mode m_mode;
    std::optional<QString> m_current;
};

/** Installs @p icons as the shared switch while it lives. */
struct InstalledAlternateIcons
{
    explicit InstalledAlternateIcons(AlternateIcons *icons) { AlternateIcons::install(icons); }
    ~InstalledAlternateIcons() { AlternateIcons::install(nullptr); }
};
