\v -
\i iv
