<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!--
  The application's one English string table. Texts are looked up by id (qsTrId / qtTrId);
  keep one <message> per id, ids in snake_case, grouped by screen and sorted within a group.
  Compiled with "lrelease -idbased" into :/i18n/cirranel_en.qm.
-->
<TS version="2.1" language="en">
<context>
    <name>Cirranel</name>
    <!-- Appearance: colour mode choices -->
    <message id="color_mode_dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="color_mode_light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="color_mode_system">
        <source>System</source>
        <translation>System</translation>
    </message>
    <!-- Appearance: theme screen and app-icon picker -->
    <message id="author_format">
        <source>@%1</source>
        <translation>@%1</translation>
    </message>
    <message id="color_mode">
        <source>Colour mode</source>
        <translation>Colour mode</translation>
    </message>
    <message id="dark_background_title">
        <source>Dark background</source>
        <translation>Dark background</translation>
    </message>
    <message id="dynamic_colors_subtitle">
        <source>Take every colour from the theme's own dark palette</source>
        <translation>Take every colour from the theme's own dark palette</translation>
    </message>
    <message id="dynamic_colors_title">
        <source>Dynamic colours</source>
        <translation>Dynamic colours</translation>
    </message>
    <message id="icon_style_title">
        <source>Weather icons</source>
        <translation>Weather icons</translation>
    </message>
    <message id="illustrations">
        <source>Illustrations</source>
        <translation>Illustrations</translation>
    </message>
    <message id="settings_app_icons">
        <source>App icon</source>
        <translation>App icon</translation>
    </message>
    <message id="settings_themes">
        <source>Themes</source>
        <translation>Themes</translation>
    </message>
    <message id="style">
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <!-- Buttons and words shared by several screens -->
    <message id="automatic">
        <source>Use my location</source>
        <translation>Use my location</translation>
    </message>
    <message id="continue">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message id="done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="or">
        <source>or</source>
        <translation>or</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <!-- Home -->
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="home_error_message">
        <source>The forecast could not be loaded. Check the connection and try again.</source>
        <translation>The forecast could not be loaded. Check the connection and try again.</translation>
    </message>
    <message id="home_pull_to_refresh">
        <source>Pull to refresh</source>
        <translation>Pull to refresh</translation>
    </message>
    <message id="home_refreshing">
        <source>Refreshing…</source>
        <translation>Refreshing…</translation>
    </message>
    <message id="home_release_to_refresh">
        <source>Release to refresh</source>
        <translation>Release to refresh</translation>
    </message>
    <message id="home_retry">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message id="location">
        <source>Locations</source>
        <translation>Locations</translation>
    </message>
    <message id="weather_alerts">
        <source>Weather alerts</source>
        <translation>Weather alerts</translation>
    </message>
    <!-- Onboarding: feature page -->
    <message id="on_boarding_features_providers_subtitle">
        <source>Choose the forecast source you trust most, and switch at any time.</source>
        <translation>Choose the forecast source you trust most, and switch at any time.</translation>
    </message>
    <message id="on_boarding_features_themes_subtitle">
        <source>Themes, icon sets and colours to match your style.</source>
        <translation>Themes, icon sets and colours to match your style.</translation>
    </message>
    <message id="on_boarding_features_themes_title">
        <source>Make it yours</source>
        <translation>Make it yours</translation>
    </message>
    <message id="on_boarding_features_welcome_subtitle">
        <source>Clear forecasts for wherever you are: hour by hour, day by day, with radar and air quality.</source>
        <translation>Clear forecasts for wherever you are: hour by hour, day by day, with radar and air quality.</translation>
    </message>
    <message id="on_boarding_features_welcome_title">
        <source>Welcome to Cirranel</source>
        <translation>Welcome to Cirranel</translation>
    </message>
    <message id="on_boarding_features_widgets_subtitle">
        <source>Keep an eye on the weather at a glance.</source>
        <translation>Keep an eye on the weather at a glance.</translation>
    </message>
    <message id="on_boarding_features_widgets_title">
        <source>Widgets for your home screen</source>
        <translation>Widgets for your home screen</translation>
    </message>
    <message id="providers_features_subscription_title">
        <source>%1 forecast providers</source>
        <translation>%1 forecast providers</translation>
    </message>
    <!-- Onboarding: location page -->
    <message id="location_error_dismiss">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="location_selection_failed">
        <source>That place could not be found. Please try another one.</source>
        <translation>That place could not be found. Please try another one.</translation>
    </message>
    <message id="location_unavailable_title">
        <source>Location unavailable</source>
        <translation>Location unavailable</translation>
    </message>
    <message id="manual_search">
        <source>Search for a city</source>
        <translation>Search for a city</translation>
    </message>
    <message id="on_boarding_location_found_subtitle">
        <source>Your forecasts will be shown for this place.</source>
        <translation>Your forecasts will be shown for this place.</translation>
    </message>
    <message id="on_boarding_location_initial_subtitle">
        <source>Let Cirranel find your position for local forecasts, or search for a place.</source>
        <translation>Let Cirranel find your position for local forecasts, or search for a place.</translation>
    </message>
    <message id="on_boarding_location_initial_title">
        <source>Where are you?</source>
        <translation>Where are you?</translation>
    </message>
    <message id="on_boarding_location_manual_title">
        <source>Search for your city</source>
        <translation>Search for your city</translation>
    </message>
    <message id="on_boarding_location_permission_subtitle">
        <source>Cirranel uses your position only to show the weather where you are.</source>
        <translation>Cirranel uses your position only to show the weather where you are.</translation>
    </message>
    <message id="on_boarding_location_permission_title">
        <source>Allow location access</source>
        <translation>Allow location access</translation>
    </message>
    <message id="on_boarding_location_searching_subtitle">
        <source>This only takes a moment.</source>
        <translation>This only takes a moment.</translation>
    </message>
    <message id="on_boarding_location_searching_title">
        <source>Finding your location…</source>
        <translation>Finding your location…</translation>
    </message>
    <!-- Location services -->
    <message id="location_access_unavailable">
        <source>Location access is turned off. Allow it, or search for a place instead.</source>
        <translation>Location access is turned off. Allow it, or search for a place instead.</translation>
    </message>
    <message id="location_fetch_failed">
        <source>Your position could not be found. Please try again.</source>
        <translation>Your position could not be found. Please try again.</translation>
    </message>
    <message id="location_permission_allow">
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
    <message id="location_permission_deny">
        <source>Don’t allow</source>
        <translation>Don’t allow</translation>
    </message>
    <message id="location_permission_message">
        <source>Cirranel uses your position only to show the weather where you are. You can change this later.</source>
        <translation>Cirranel uses your position only to show the weather where you are. You can change this later.</translation>
    </message>
    <message id="location_permission_title">
        <source>Allow Cirranel to use your location?</source>
        <translation>Allow Cirranel to use your location?</translation>
    </message>
    <!-- Settings and places screens -->
    <message id="animate_illustrations">
        <source>Animate illustrations</source>
        <translation>Animate illustrations</translation>
    </message>
    <message id="date_format">
        <source>Date format</source>
        <translation>Date format</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="distance">
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message id="hour_format">
        <source>Hour format</source>
        <translation>Hour format</translation>
    </message>
    <message id="precipitation">
        <source>Precipitation</source>
        <translation>Precipitation</translation>
    </message>
    <message id="pressure">
        <source>Pressure</source>
        <translation>Pressure</translation>
    </message>
    <message id="privacy_policy_subtitle">
        <source>How we handle your data</source>
        <translation>How we handle your data</translation>
    </message>
    <message id="privacy_policy_title">
        <source>Privacy policy</source>
        <translation>Privacy policy</translation>
    </message>
    <message id="refresh_interval">
        <source>Refresh interval</source>
        <translation>Refresh interval</translation>
    </message>
    <message id="saved_places">
        <source>Saved places</source>
        <translation>Saved places</translation>
    </message>
    <message id="settings_about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="settings_general">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="settings_need_assistance_subtitle">
        <source>Write to us, we read every message</source>
        <translation>Write to us, we read every message</translation>
    </message>
    <message id="settings_need_assistance_title">
        <source>Need assistance?</source>
        <translation>Need assistance?</translation>
    </message>
    <message id="settings_social_title">
        <source>Follow Cirranel</source>
        <translation>Follow Cirranel</translation>
    </message>
    <message id="settings_units">
        <source>Units</source>
        <translation>Units</translation>
    </message>
    <message id="settings_version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="settings_weather_provider">
        <source>Weather provider</source>
        <translation>Weather provider</translation>
    </message>
    <message id="temperature">
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message id="terms_of_use">
        <source>Terms of use</source>
        <translation>Terms of use</translation>
    </message>
    <message id="wind">
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <!-- Radar: layer titles and the load error -->
    <message id="radar_layer_aqi">
        <source>Air quality</source>
        <translation>Air quality</translation>
    </message>
    <message id="radar_layer_clouds">
        <source>Clouds</source>
        <translation>Clouds</translation>
    </message>
    <message id="radar_layer_co">
        <source>CO</source>
        <translation>CO</translation>
    </message>
    <message id="radar_layer_humidity">
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message id="radar_layer_map_satellite">
        <source>Satellite</source>
        <translation>Satellite</translation>
    </message>
    <message id="radar_layer_no2">
        <source>NO₂</source>
        <translation>NO₂</translation>
    </message>
    <message id="radar_layer_nowcast">
        <source>Radar</source>
        <translation>Radar</translation>
    </message>
    <message id="radar_layer_o3">
        <source>O₃</source>
        <translation>O₃</translation>
    </message>
    <message id="radar_layer_pm10">
        <source>PM10</source>
        <translation>PM10</translation>
    </message>
    <message id="radar_layer_pm25">
        <source>PM2.5</source>
        <translation>PM2.5</translation>
    </message>
    <message id="radar_layer_precipitation">
        <source>Precipitation</source>
        <translation>Precipitation</translation>
    </message>
    <message id="radar_layer_pressure">
        <source>Pressure</source>
        <translation>Pressure</translation>
    </message>
    <message id="radar_layer_so2">
        <source>SO₂</source>
        <translation>SO₂</translation>
    </message>
    <message id="radar_layer_temperature">
        <source>Temperature</source>
        <translation>Temperature</translation>
    </message>
    <message id="radar_layer_uvindex">
        <source>UV index</source>
        <translation>UV index</translation>
    </message>
    <message id="radar_layer_wind">
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message id="radar_load_error">
        <source>The radar could not be loaded. Check your connection and try again.</source>
        <translation>The radar could not be loaded. Check your connection and try again.</translation>
    </message>
    <!-- Radar screen: panels, controls and storm texts -->
    <message id="%lld%">
        <source>%lld%</source>
        <translation>%lld%</translation>
    </message>
    <message id="cyclone_category">
        <source>Category %1</source>
        <translation>Category %1</translation>
    </message>
    <message id="cyclone_category_badge">
        <source>Cat %1</source>
        <translation>Cat %1</translation>
    </message>
    <message id="cyclone_category_short">
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message id="cyclone_cyclone">
        <source>Cyclone</source>
        <translation>Cyclone</translation>
    </message>
    <message id="cyclone_direction_e">
        <source>E</source>
        <translation>E</translation>
    </message>
    <message id="cyclone_direction_n">
        <source>N</source>
        <translation>N</translation>
    </message>
    <message id="cyclone_direction_ne">
        <source>NE</source>
        <translation>NE</translation>
    </message>
    <message id="cyclone_direction_nw">
        <source>NW</source>
        <translation>NW</translation>
    </message>
    <message id="cyclone_direction_s">
        <source>S</source>
        <translation>S</translation>
    </message>
    <message id="cyclone_direction_se">
        <source>SE</source>
        <translation>SE</translation>
    </message>
    <message id="cyclone_direction_sw">
        <source>SW</source>
        <translation>SW</translation>
    </message>
    <message id="cyclone_direction_w">
        <source>W</source>
        <translation>W</translation>
    </message>
    <message id="cyclone_hurricane">
        <source>Hurricane</source>
        <translation>Hurricane</translation>
    </message>
    <message id="cyclone_low">
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message id="cyclone_movement">
        <source>Movement</source>
        <translation>Movement</translation>
    </message>
    <message id="cyclone_pressure">
        <source>Pressure</source>
        <translation>Pressure</translation>
    </message>
    <message id="cyclone_stationary">
        <source>Stationary</source>
        <translation>Stationary</translation>
    </message>
    <message id="cyclone_timeline">
        <source>%1 track timeline</source>
        <translation>%1 track timeline</translation>
    </message>
    <message id="cyclone_tropical_depression">
        <source>Tropical depression</source>
        <translation>Tropical depression</translation>
    </message>
    <message id="cyclone_tropical_storm">
        <source>Tropical storm</source>
        <translation>Tropical storm</translation>
    </message>
    <message id="cyclone_typhoon">
        <source>Typhoon</source>
        <translation>Typhoon</translation>
    </message>
    <message id="cyclone_wind">
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message id="home_radar_button_text">
        <source>Open radar</source>
        <translation>Open radar</translation>
    </message>
    <message id="radar_active_cyclones_one">
        <source>%1 active cyclone</source>
        <translation>%1 active cyclone</translation>
    </message>
    <message id="radar_active_cyclones_other">
        <source>%1 active cyclones</source>
        <translation>%1 active cyclones</translation>
    </message>
    <message id="radar_animation_speed">
        <source>Animation speed</source>
        <translation>Animation speed</translation>
    </message>
    <message id="radar_close_panel">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="radar_cyclones">
        <source>Active cyclones</source>
        <translation>Active cyclones</translation>
    </message>
    <message id="radar_forecast_source">
        <source>Forecast source</source>
        <translation>Forecast source</translation>
    </message>
    <message id="radar_layer_opacity">
        <source>Layer opacity</source>
        <translation>Layer opacity</translation>
    </message>
    <message id="radar_map_styles">
        <source>Map style</source>
        <translation>Map style</translation>
    </message>
    <message id="radar_now">
        <source>Now</source>
        <translation>Now</translation>
    </message>
    <message id="radar_pause">
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message id="radar_play">
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message id="radar_preview_subtitle">
        <source>See rain, clouds and storms move around you.</source>
        <translation>See rain, clouds and storms move around you.</translation>
    </message>
    <message id="radar_preview_title">
        <source>Radar</source>
        <translation>Radar</translation>
    </message>
    <message id="radar_retry">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message id="radar_show_cyclones">
        <source>Show tropical cyclones</source>
        <translation>Show tropical cyclones</translation>
    </message>
    <message id="radar_show_cyclones_description">
        <source>Tracks, forecast cones and current positions of active storms</source>
        <translation>Tracks, forecast cones and current positions of active storms</translation>
    </message>
    <message id="radar_speed_fast">
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message id="radar_speed_medium">
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message id="radar_speed_slow">
        <source>Slow</source>
        <translation>Slow</translation>
    </message>
    <message id="radar_style_auto">
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message id="radar_style_dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="radar_style_light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="radar_style_satellite">
        <source>Satellite</source>
        <translation>Satellite</translation>
    </message>
    <message id="radar_timeline">
        <source>Timeline</source>
        <translation>Timeline</translation>
    </message>
    <message id="radar_toggle_off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="radar_toggle_on">
        <source>On</source>
        <translation>On</translation>
    </message>
    <!-- Home cards: today, hourly, daily, air quality, alerts and the error card -->
    <message id="air_quality_index">
        <source>Air quality index</source>
        <translation>Air quality index</translation>
    </message>
    <message id="amount">
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message id="amount_heavy">
        <source>Heavy</source>
        <translation>Heavy</translation>
    </message>
    <message id="amount_light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="amount_medium">
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message id="aqi_good">
        <source>Good</source>
        <translation>Good</translation>
    </message>
    <message id="aqi_good_descrition">
        <source>Air quality is satisfactory and poses little or no risk.</source>
        <translation>Air quality is satisfactory and poses little or no risk.</translation>
    </message>
    <message id="aqi_hazardous">
        <source>Hazardous</source>
        <translation>Hazardous</translation>
    </message>
    <message id="aqi_hazardous_descrition">
        <source>Health warning of emergency conditions: everyone is likely to be affected.</source>
        <translation>Health warning of emergency conditions: everyone is likely to be affected.</translation>
    </message>
    <message id="aqi_moderate">
        <source>Moderate</source>
        <translation>Moderate</translation>
    </message>
    <message id="aqi_moderate_descrition">
        <source>Air quality is acceptable; unusually sensitive people should limit long exertion outdoors.</source>
        <translation>Air quality is acceptable; unusually sensitive people should limit long exertion outdoors.</translation>
    </message>
    <message id="aqi_unhealty1">
        <source>Unhealthy for sensitive groups</source>
        <translation>Unhealthy for sensitive groups</translation>
    </message>
    <message id="aqi_unhealty1_descrition">
        <source>Children, older adults and people with heart or lung disease should reduce exertion outdoors.</source>
        <translation>Children, older adults and people with heart or lung disease should reduce exertion outdoors.</translation>
    </message>
    <message id="aqi_unhealty2">
        <source>Unhealthy</source>
        <translation>Unhealthy</translation>
    </message>
    <message id="aqi_unhealty2_descrition">
        <source>Everyone may begin to feel effects; sensitive groups may feel them more seriously.</source>
        <translation>Everyone may begin to feel effects; sensitive groups may feel them more seriously.</translation>
    </message>
    <message id="aqi_unhealty3">
        <source>Very unhealthy</source>
        <translation>Very unhealthy</translation>
    </message>
    <message id="aqi_unhealty3_descrition">
        <source>Health alert: everyone may experience more serious effects. Avoid exertion outdoors.</source>
        <translation>Health alert: everyone may experience more serious effects. Avoid exertion outdoors.</translation>
    </message>
    <message id="cloud_cover">
        <source>Cloud cover</source>
        <translation>Cloud cover</translation>
    </message>
    <message id="connection_lost_subtitle">
        <source>We could not reach the weather service. Check your connection and try again.</source>
        <translation>We could not reach the weather service. Check your connection and try again.</translation>
    </message>
    <message id="connection_lost_title">
        <source>Connection lost</source>
        <translation>Connection lost</translation>
    </message>
    <message id="Details">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="dew_point">
        <source>Dew point</source>
        <translation>Dew point</translation>
    </message>
    <message id="feels_like">
        <source>Feels like</source>
        <translation>Feels like</translation>
    </message>
    <message id="forecast">
        <source>Forecast</source>
        <translation>Forecast</translation>
    </message>
    <message id="hi_lo_temp">
        <source>High | Low</source>
        <translation>High | Low</translation>
    </message>
    <message id="hourly_subtitle">
        <source>The next 24 hours</source>
        <translation>The next 24 hours</translation>
    </message>
    <message id="hourly_title">
        <source>Hourly</source>
        <translation>Hourly</translation>
    </message>
    <message id="humidity">
        <source>Humidity</source>
        <translation>Humidity</translation>
    </message>
    <message id="retry">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message id="settings_contact_us">
        <source>Contact us</source>
        <translation>Contact us</translation>
    </message>
    <message id="sunrise">
        <source>Sunrise</source>
        <translation>Sunrise</translation>
    </message>
    <message id="sunset">
        <source>Sunset</source>
        <translation>Sunset</translation>
    </message>
    <message id="today_title">
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message id="uv_index">
        <source>UV index</source>
        <translation>UV index</translation>
    </message>
    <message id="visibility">
        <source>Visibility</source>
        <translation>Visibility</translation>
    </message>
    <message id="weekly_subtitle">
        <source>The next 7 days</source>
        <translation>The next 7 days</translation>
    </message>
    <message id="weekly_title">
        <source>Daily</source>
        <translation>Daily</translation>
    </message>
    <message id="wind_speed">
        <source>Wind speed</source>
        <translation>Wind speed</translation>
    </message>
</context>
</TS>
