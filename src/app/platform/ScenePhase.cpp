/*
 * Translates Qt's application state into a scene phase and signals when the phase changes. The
 * constructor takes the current state silently, so a listener reads phase() first and then follows
 * the signal.
 */
#include "app/platform/ScenePhase.h"

#include <QGuiApplication>

ApplicationStateScenePhase::ApplicationStateScenePhase(QGuiApplication *app)
    : ScenePhaseSource(app)
    , m_phase(fromApplicationState(QGuiApplication::applicationState()))
{
    connect(app, &QGuiApplication::applicationStateChanged, this, &ApplicationStateScenePhase::update);
}

ScenePhase ApplicationStateScenePhase::fromApplicationState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return ScenePhase::Active;
    case Qt::ApplicationInactive:
        return ScenePhase::Inactive;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        return ScenePhase::Background;
    }
    return ScenePhase::Inactive;
}

void ApplicationStateScenePhase::update(Qt::ApplicationState state)
{
    const ScenePhase phase = fromApplicationState(state);
    // Different states can share a phase: going from hidden to suspended stays Background and
    // emits nothing.
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged(phase);
}
