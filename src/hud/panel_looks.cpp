/*
 * Holds the single shared record of panel looks, built on first use.
 */
#include "hud/panel_looks.h"

CommandPanelLooks& ThePanelLooks() {
    static CommandPanelLooks looks;
    return looks;
}
