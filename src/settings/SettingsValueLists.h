#pragma once

#include "model/Pair.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/** One entry of a settings list: the label the screens show, then the value the store keeps. */
using TextPair = Pair<QString, QString>;

/**
 * The fixed value lists of the settings screens, in display order. The stored values are a format
 * shared with the widgets, the watch and the extension; the labels are shown as they stand.
 */
namespace SettingsValueLists {
const QList<TextPair> &hourFormat();
const QList<TextPair> &dateFormat();
/** Stored values are the milliseconds as decimal text. */
const QList<TextPair> &refreshInterval();
const QList<TextPair> &temperature();
const QList<TextPair> &windSpeed();
const QList<TextPair> &distance();
const QList<TextPair> &pressure();
const QList<TextPair> &precipitation();

QStringList labels(const QList<TextPair> &list);
/** The label of the first entry storing @p value. */
std::optional<QString> labelOf(const QList<TextPair> &list, const QString &value);
/** The stored value of the entry labelled @p label. */
std::optional<QString> valueOf(const QList<TextPair> &list, const QString &label);
} // namespace SettingsValueLists
