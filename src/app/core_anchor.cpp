// Gives ql_core and the support library a source even before their folders hold any.
