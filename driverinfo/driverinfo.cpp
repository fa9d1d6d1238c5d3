// Placeholder; the driver information module replaces it.
