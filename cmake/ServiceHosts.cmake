# Service hosts and links are build settings. The defaults point at the local stand-in service
# (tools/standin) on loopback, so a fresh build runs offline; a production build passes https hosts.
# At start the program takes each CIRRANEL_*_HOST from the environment variable of the same name when
# it is https or loopback http (src/core/ServiceHosts.cpp); scripts/run and the end-to-end tests do so.
set(CIRRANEL_STANDIN_PORT "8765" CACHE STRING "Port of the local stand-in service")
set(_standin "http://127.0.0.1:${CIRRANEL_STANDIN_PORT}")
set(CIRRANEL_WEATHER_HOST "${_standin}" CACHE STRING "Base address of the weather service")
set(CIRRANEL_AQI_HOST "${_standin}" CACHE STRING "Base address of the air-quality service")
set(CIRRANEL_TILES_HOST "${_standin}" CACHE STRING "Base address of the map-tile service")
set(CIRRANEL_NOWCAST_HOST "${_standin}" CACHE STRING "Base address of the nowcasting service")
set(CIRRANEL_ANIMATIONS_HOST "${_standin}" CACHE STRING "Base address of the animation file server")
set(CIRRANEL_ATTRIBUTION_DEV_KEY "" CACHE STRING "Attribution client developer key (empty: client off)")
set(CIRRANEL_STORE_ID "" CACHE STRING "Store identifier of the application")
set(CIRRANEL_BASEMAP_URL "${_standin}/basemap/{style}/{z}/{x}/{y}.png" CACHE STRING
    "Base-map tile address with {style} (light, dark, satellite), {z}, {x} and {y}")
set(CIRRANEL_SUPPORT_MAIL "support@cirranel.invalid" CACHE STRING "Support mail address of the contact links (empty: no link)")
set(CIRRANEL_ARTWORK_CREDIT_NAME "Cirranel Design" CACHE STRING "Name credited for the app-icon artwork")
set(CIRRANEL_ARTWORK_CREDIT_URL "https://cirranel.example/artwork" CACHE STRING "https: address of the app-icon artwork credit")
# Links of the settings screen: the product site (terms of use, privacy policy) and the four social pages.
set(CIRRANEL_SITE_HOST "${_standin}" CACHE STRING "Base address of the product web site (terms, privacy)")
set(CIRRANEL_SOCIAL_TWITTER "${_standin}/social/twitter" CACHE STRING "Address of the Twitter profile")
set(CIRRANEL_SOCIAL_DISCORD "${_standin}/social/discord" CACHE STRING "Address of the Discord invitation")
set(CIRRANEL_SOCIAL_INSTAGRAM "${_standin}/social/instagram" CACHE STRING "Address of the Instagram profile")
set(CIRRANEL_SOCIAL_TELEGRAM "${_standin}/social/telegram" CACHE STRING "Address of the Telegram channel")
