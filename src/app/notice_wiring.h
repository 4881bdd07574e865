#pragma once
// The notices service's subscriber (base/notices.h): the message window, whichever one is made at the
// time of the notice. Subscribed with the scene's wiring, unsubscribed at shutdown.
void WireNotices();
void UnwireNotices();
