#pragma once

class StandinServer;

/** Adds every service endpoint of the stand-in to `server`: the one place where routes are listed. */
void registerStandardRoutes(StandinServer &server);
