#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

/**
 * The watch-connectivity session: activation, whether a watch is paired and has the watch app, and
 * the application context (only the latest one matters).
 */
class WatchSession : public QObject
{
    Q_OBJECT
public:
    enum class ActivationState { NotActivated, Inactive, Activated };
    Q_ENUM(ActivationState)

    using QObject::QObject;

    virtual bool isSupported() const = 0;
    virtual ActivationState activationState() const = 0;
    virtual bool isPaired() const = 0;
    virtual bool isWatchAppInstalled() const = 0;
    /** Starts activation; the answer comes as activationDidComplete, later, on the main thread. */
    virtual void activate() = 0;
    /** Replaces the application context with {"context": @p contextJson}. False and @p error on failure. */
    virtual bool updateApplicationContext(const QByteArray &contextJson, QString *error) = 0;

signals:
    void activationDidComplete(WatchSession::ActivationState state, const QString &error);
    void sessionDidBecomeInactive();
    void sessionDidDeactivate();
};

/**
 * The desktop's watch session. No watch is paired unless a peer is configured (by name, through
 * `$CIRRANEL_WATCH_PEER` or the constructor): the configured peer "receives" each context as the
 * file "watch/<peer>.context.json" under the group directory, readable by the owner only (0600).
 * A peer name is one plain word (letters, digits, '-', '_', at most 64); anything else counts as
 * no peer, so the name can never reach outside that folder.
 */
class LocalWatchSession : public WatchSession
{
    Q_OBJECT
public:
    /** A session for the peer named by `$CIRRANEL_WATCH_PEER` (none when unset or invalid). */
    explicit LocalWatchSession(QObject *parent = nullptr);
    /** A session for @p peer (empty: not paired). */
    LocalWatchSession(const QString &peer, QObject *parent);

    bool isSupported() const override { return true; }
    ActivationState activationState() const override { return m_state; }
    bool isPaired() const override { return !m_peer.isEmpty(); }
    bool isWatchAppInstalled() const override { return !m_peer.isEmpty(); }
    void activate() override;
    bool updateApplicationContext(const QByteArray &contextJson, QString *error) override;

    QString peer() const { return m_peer; }
    /** Where the context goes; empty when no peer is configured. */
    QString contextFilePath() const;

    static bool isValidPeerName(const QString &name);

private:
    QString m_peer;
    ActivationState m_state = ActivationState::NotActivated;
};
