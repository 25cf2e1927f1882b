/*
 * Reports and applies a provider choice; a null model ends the call before anything is reported.
 */
#include "WeatherProviderChoice.h"

#include "analytics/Analytics2.h"
#include "data/WeatherProviderModel.h"

void WeatherProviderChoice::choose(WeatherProviderModel *model, const WeatherProvider &provider)
{
    if (!model)
        return;
    Analytics2::logWeatherProviderSelected(provider);
    model->setCurrentProvider(provider);
}
