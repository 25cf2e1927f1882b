#pragma once

#include "DailyModel.h"
#include "model/BaseHomeModel.h"

#include <QList>
#include <QMetaType>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/** The daily card: up to seven days in day order. */
class DailySectionModel : public BaseHomeModel
{
    Q_GADGET
    QML_VALUE_TYPE(dailySectionModel)
    Q_PROPERTY(int count READ count FINAL)

public:
    DailySectionModel() = default;
    explicit DailySectionModel(QList<DailyModel> dailyModels);

    HomeSectionId id() const override { return m_id; }
    const QList<DailyModel> &dailyModels() const { return m_dailyModels; }
    int count() const { return int(m_dailyModels.size()); }
    /** Day @p row; a default day outside the list. */
    Q_INVOKABLE DailyModel day(int row) const;

private:
    HomeSectionId m_id = HomeSectionId::dailySection;
    QList<DailyModel> m_dailyModels;
};

Q_DECLARE_METATYPE(DailySectionModel)
