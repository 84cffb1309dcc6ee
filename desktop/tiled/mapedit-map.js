// Lets Tiled open and save the map editor's .Map files, through mapctl. Reading exports the map
// to a TMX in a private temporary folder and reads that with Tiled's own TMX format; writing
// writes a TMX there with Tiled's own format and imports it, so every check of the import
// guards the file, which is saved as the editor saves it and never half-written. Installed by
// `mapctl tiled-extension install` into a folder of its own beside the sheets' pictures.
(function () {
    var folder = tiled.extensionsPath + "/mapedit";

    function run(program, args) {
        var process = new Process();
        var status = process.exec(program, args, false);
        return { status: status, out: process.readStdOut(), err: process.readStdErr() };
    }

    // The mapctl that installed the extension, else the one on the PATH, and where it was
    // looked for, for a designer whose mapctl has moved or gone.
    function mapctl() {
        var recorded = folder + "/mapctl-path.txt";
        if (!File.exists(recorded))
            return { program: "mapctl", looked: "on the PATH, as " + recorded + " is missing" };
        var file = new TextFile(recorded, TextFile.ReadOnly);
        var path = file.readLine();
        file.close();
        if (File.exists(path))
            return { program: path, looked: "at " + path };
        return { program: "mapctl", looked: "at " + path + " (named in " + recorded + ") and on the PATH" };
    }

    // Runs mapctl; "" when it succeeded, else what it said, without the temporary file's name,
    // which means nothing to the designer. Tiled shows it for a failed read or write; the
    // console line carries it to the terminal of `tiled --export-map`, which shows only that
    // the export failed.
    function runMapctl(args, temporary) {
        var found = mapctl();
        var result = run(found.program, args);
        if (result.status === 0)
            return "";
        var said = result.err.trim().split(temporary + ": ").join("");
        // A program that never started says nothing and has no exit status.
        var message = said !== "" ? said
            : result.status < 0 ? "mapctl cannot be found: looked for it " + found.looked
            : "mapctl stopped with status " + result.status;
        console.error(message);
        return message;
    }

    function inTemporaryFolder(work) {
        var made = run("mktemp", ["-d", "--tmpdir", "mapedit-tiled.XXXXXXXX"]);
        if (made.status !== 0)
            throw new Error("no temporary folder: " + made.err);
        var temporary = made.out.trim();
        try {
            return work(temporary + "/map.tmx");
        } finally {
            run("rm", ["-rf", "--", temporary]);
        }
    }

    tiled.registerMapFormat("mapedit", {
        name: "地图编辑器地图",
        extension: "Map",

        read: function (fileName) {
            return inTemporaryFolder(function (tmx) {
                var failed = runMapctl(["export", fileName, tmx, "--players", "--sheets", folder], tmx);
                if (failed !== "")
                    throw new Error(failed);
                return tiled.mapFormat("tmx").read(tmx);
            });
        },

        write: function (map, fileName) {
            return inTemporaryFolder(function (tmx) {
                var error = tiled.mapFormat("tmx").write(map, tmx);
                if (error)
                    return error;
                return runMapctl(["import", tmx, fileName], tmx);
            });
        },
    });
})();
