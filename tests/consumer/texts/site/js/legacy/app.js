var app = 0; // legacy
