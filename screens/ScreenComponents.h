#pragma once
// Registers the component types of the menu screens (the dialog controllers and the wallet
// header) by the names their templates use. Called once at start-up, with the other folders'
// registrations.

void RegisterScreenComponents();
