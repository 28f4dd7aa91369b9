"""kapstat-web and Debian's chromium for the browser tests and the screenshots."""
import os
import shutil
import socket
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

# The moment the fleet of webfleet.py is looked at.
NOW = '2020-04-27 06:00:00'


def fleet_url(socket_folder, database='webfleet'):
    return 'postgresql:///%s?host=%s&user=kapstat_admin' % (database, socket_folder)


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class WebServer:
    """kapstat-web on a free port of this machine, as of the fleet's moment."""

    def __init__(self, program, url, arguments=()):
        self.port = free_port()
        environment = dict(os.environ, KAPSTAT_WEB_NOW=NOW)
        self.process = subprocess.Popen(
            [program, '--db', url, '--listen', '127.0.0.1:%d' % self.port] + list(arguments),
            stderr=subprocess.PIPE, env=environment, text=True)
        said = self.process.stderr.readline()
        if 'http://' not in said:
            self.stop()
            raise RuntimeError('kapstat-web did not start: ' + said)
        self.base = 'http://127.0.0.1:%d' % self.port

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


class Browser:
    """Headless chromium in a fresh profile; accept_language as the browser's settings say."""

    def __init__(self, accept_language='pl-PL,pl', width=1500, height=1000):
        self.profile = tempfile.mkdtemp(prefix='kapstat-chromium-')
        options = Options()
        options.binary_location = shutil.which('chromium') or '/usr/bin/chromium'
        for flag in ('--headless', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--no-first-run', '--hide-scrollbars',
                     '--force-device-scale-factor=1', '--user-data-dir=' + self.profile,
                     '--window-size=%d,%d' % (width, height),
                     '--lang=' + accept_language.split(',')[0],
                     '--accept-lang=' + accept_language):
            options.add_argument(flag)
        options.add_experimental_option('prefs', {'intl.accept_languages': accept_language})
        service = Service(shutil.which('chromedriver') or '/usr/bin/chromedriver')
        self.driver = webdriver.Chrome(service=service, options=options)

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def full_page_screenshot(self, path):
        """The whole page, however long: the window grows to it for the picture."""
        driver = self.driver
        width = driver.execute_script('return document.documentElement.scrollWidth')
        height = driver.execute_script('return document.documentElement.scrollHeight')
        size = driver.get_window_size()
        driver.set_window_size(max(size['width'], width), height + 120)
        driver.save_screenshot(path)
        driver.set_window_size(size['width'], size['height'])
