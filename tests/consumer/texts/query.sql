SELECT name, "quoted" AS q, 'C:\dir\' AS path
FROM t -- a closer )" in a comment
WHERE a = 'x)a"';
