#!/usr/bin/env python3
"""A small fleet in an archive, as a team's recorders would have pushed it.

    webfleet.py KAPSTAT_CLI SOCKET_FOLDER DATABASE

makes the database DATABASE anew on the PostgreSQL server of the socket folder (as its
administrator kapstat_admin) and prints its URL.

Four places, each recorded by an emulated recorder of its own (kapstat-sim inside kapstat-cli),
downloaded and pushed by `kapstat-cli archive push`: one that complies, one whose voltage fails
every evening (a weak supply), one with interruptions, and one whose recorder went silent weeks
ago. The recordings start on Wednesday 2020-01-01 at 00:00 (the emulator's memory); NOW is the
moment the pages are looked at: the three live recorders' last record is six hours before it.
"""
import os
import subprocess
import sys
import tempfile

NOW = '2020-02-24 06:00:00'
LIVE_RECORDS = 7776    # up to Sunday 2020-02-23 23:50: a part week and seven whole ones
SILENT_RECORDS = 4752  # up to 2020-02-02 23:50, three weeks before NOW

PLACES = [
    ('Rozdzielnia Północ', '101', LIVE_RECORDS, []),
    ('Osiedle Zachód', '102', LIVE_RECORDS, ['--weak-supply', '1']),
    ('Szkoła Południe', '103', LIVE_RECORDS,
     ['--events', '12', '--interruption', '2,3,L1', '--interruption', '6,7,L2',
      '--interruption', '9,10,L3']),
    ('Pompownia Wschód', '104', SILENT_RECORDS, []),
]

SETTINGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'src', 'config',
                        'presets', 'norma.ust')
STATION_DESCRIPTION_LINE = 302  # the settings file's line of station 1's description


def settings_for(place, folder):
    """The shipped norm settings with the place as station 1's description (the place's name)."""
    with open(SETTINGS, 'rb') as f:
        lines = f.read().split(b'\r\n')
    lines[STATION_DESCRIPTION_LINE - 1] = place.encode('cp1250')
    path = os.path.join(folder, 'settings-%s.ust' % abs(hash(place)))
    with open(path, 'wb') as f:
        f.write(b'\r\n'.join(lines))
    return path


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError('%s: %s' % (' '.join(command), done.stderr))
    return done.stdout


def download(cli, place, serial, records, extra, folder):
    target = os.path.join(folder, 'download-' + serial)
    run([cli, '--sim', '--preset', 'norma', '--settings', settings_for(place, folder),
         '--records', str(records), '--stations', '1', '--seed', serial,
         '--serial', 'KAP-640 nr %s/2019 wer.2.1' % serial] + extra +
        ['download', '--db', target])
    for parent, _, files in os.walk(target):
        for name in files:
            if name.endswith('.POM'):
                return os.path.join(parent, name)
    raise RuntimeError('no download of ' + place)


def psql(url, sql):
    return run(['psql', '-X', '-q', '-t', '-A', '-v', 'ON_ERROR_STOP=1', '-d', url, '-c', sql])


def build(cli, url, folder):
    run([cli, 'archive', 'init', '--db', url])
    for place, serial, records, extra in PLACES:
        run([cli, 'archive', 'push', '--db', url, '--pom',
             download(cli, place, serial, records, extra, folder)])


def url_of(socket_folder, database):
    return 'postgresql:///%s?host=%s&user=kapstat_admin' % (database, socket_folder)


if __name__ == '__main__':
    cli, socket_folder, database = sys.argv[1:4]
    server = url_of(socket_folder, 'postgres')
    psql(server, 'DROP DATABASE IF EXISTS %s WITH (FORCE)' % database)
    psql(server, 'CREATE DATABASE %s' % database)
    with tempfile.TemporaryDirectory() as folder:
        build(cli, url_of(socket_folder, database), folder)
    print(url_of(socket_folder, database))
