#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/**
 * Lays its children out as flowing chips: each at its implicit size, left to right, wrapping into
 * rows `spacing` apart. Without a width of its own it lays out in 320 points. A chip wider than the
 * row gets a row of its own and is no wider than the row.
 */
class RadarChipLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged FINAL)

public:
    explicit RadarChipLayout(QQuickItem *parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void watch(QQuickItem *child);

    double m_spacing = 8;
};
