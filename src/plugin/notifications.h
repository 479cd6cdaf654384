// The dispatch of the host's notifications to the panel and the commands.
#pragma once

#include "plugin/host_api.h"

void dispatchNotification(const host::HostNotification& notification);
