#!/usr/bin/env python3
"""A small fleet in an archive, as a team's recorders would have pushed it.

    webfleet.py KAPSTAT_CLI SOCKET_FOLDER DATABASE

makes the database DATABASE anew on the PostgreSQL server of the socket folder (as its
administrator kapstat_admin) and prints its URL.

Four places, each recorded by an emulated recorder of its own (kapstat-sim inside kapstat-cli),
downloaded and pushed by `kapstat-cli archive push`: one that complies, one whose voltage fails
every evening (a weak supply), one with interruptions, and one whose recorder went silent three
weeks ago. The recordings start on Wednesday 2020-01-01 at 00:00 (the emulator's memory) and the
three live recorders were downloaded twice: at the end of March (13 weeks), and on NOW's morning,
after their memory was emptied and filled again from 2020-04-01 00:00 (the emulator's
--refilled). A memory's events come in its first minutes, so the second downloads' interruptions
and over-voltages fall within the 30 days before NOW, the moment the pages are looked at: the
live recorders' last record is two hours before it.
"""
import os
import subprocess
import sys
import tempfile

NOW = '2020-04-27 06:00:00'
FIRST_RECORDS = 13104  # up to 2020-03-31 23:50, 91 days
REFILLED_RECORDS = 3769  # from 2020-04-01 00:00 up to Monday 2020-04-27 04:00, NOW's week begun
SILENT_RECORDS = 13824  # up to Sunday 2020-04-05 23:50, three weeks before NOW

# Name, recorder number, records of each download (the second from a refilled memory) and the
# emulator's options.
PLACES = [
    ('Rozdzielnia Północ', '101', [FIRST_RECORDS, REFILLED_RECORDS], []),
    ('Osiedle Zachód', '102', [FIRST_RECORDS, REFILLED_RECORDS],
     ['--weak-supply', '1', '--events', '5', '--interruption', '3,3,L2']),
    ('Szkoła Południe', '103', [FIRST_RECORDS, REFILLED_RECORDS],
     ['--events', '12', '--interruption', '2,3,L1', '--interruption', '6,7,L2',
      '--interruption', '9,10,L3']),
    ('Pompownia Wschód', '104', [SILENT_RECORDS], []),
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
    target = os.path.join(folder, 'download-%s-%d' % (serial, records))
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
    for place, serial, downloads, extra in PLACES:
        for number, records in enumerate(downloads):
            refilled = ['--refilled'] if number > 0 else []
            run([cli, 'archive', 'push', '--db', url, '--pom',
                 download(cli, place, serial, records, extra + refilled, folder)])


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
