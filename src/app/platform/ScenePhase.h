#pragma once

#include <QObject>

class QGuiApplication;

/** The scene's phase, as the application object reacts to it. */
enum class ScenePhase { Active, Inactive, Background };

/** Publishes the scene phase and each change of it. */
class ScenePhaseSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual ScenePhase phase() const = 0;

signals:
    void phaseChanged(ScenePhase phase);
};

/**
 * The scene phase of a desktop application, read from QGuiApplication::applicationState: an
 * active application is active, an inactive one (no focused window) inactive, a hidden or suspended
 * one in the background. Only real changes are published.
 */
class ApplicationStateScenePhase : public ScenePhaseSource
{
    Q_OBJECT
public:
    explicit ApplicationStateScenePhase(QGuiApplication *app);

    ScenePhase phase() const override { return m_phase; }

    static ScenePhase fromApplicationState(Qt::ApplicationState state);

private:
    void update(Qt::ApplicationState state);

    ScenePhase m_phase = ScenePhase::Inactive;
};
