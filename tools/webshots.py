#!/usr/bin/env python3
"""Pictures of kapstat-web as Debian's chromium shows them, over the fleet of the tests:

    webshots.py BUILD_FOLDER OUTPUT_FOLDER pl|en

web-overview.png (the fleet), web-place.png (a place's last eight weeks) and web-week.png
(its failing week), in the language given. Starts a PostgreSQL server of its own in a temporary
folder and stops it afterwards.
"""
import os
import subprocess
import sys
import tempfile
import urllib.parse

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, 'tests', 'web'))
import kapstatbrowser  # noqa: E402

from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

PLACE = urllib.parse.quote('Osiedle Zachód')


def charts_drawn(driver):
    WebDriverWait(driver, 60).until(
        lambda d: d.find_element(By.ID, 'charts').get_attribute('data-window-drawn'))


def main(build, out, lang):
    pgserver = os.path.join(root, 'tests', 'archive', 'pgserver.sh')
    server = tempfile.mkdtemp(prefix='kapstat-pg-webshots-')
    subprocess.run([pgserver, 'start', server], check=True)
    web = browser = None
    try:
        subprocess.run([sys.executable, os.path.join(root, 'tests', 'web', 'webfleet.py'),
                        os.path.join(build, 'src', 'cli', 'kapstat-cli'), server, 'webfleet'],
                       check=True, stdout=subprocess.DEVNULL)
        web = kapstatbrowser.WebServer(os.path.join(build, 'src', 'web', 'kapstat-web'),
                                       kapstatbrowser.fleet_url(server), ['--lang', lang])
        browser = kapstatbrowser.Browser(width=1400, height=900)
        driver = browser.driver
        driver.get(web.base + '/')
        red = driver.find_element(By.CSS_SELECTOR, 'a.cell[data-verdict="fail"]')
        ActionChains(driver).move_to_element(red).perform()
        browser.full_page_screenshot(os.path.join(out, 'web-overview.png'))
        driver.get(web.base + '/place/%s?from=2020-03-02&to=2020-04-27' % PLACE)
        charts_drawn(driver)
        browser.full_page_screenshot(os.path.join(out, 'web-place.png'))
        driver.get(web.base + '/place/%s?from=2020-04-13&to=2020-04-20' % PLACE)
        charts_drawn(driver)
        canvas = driver.find_element(By.ID, 'voltage')
        ActionChains(driver).move_to_element_with_offset(canvas, 60, 20).perform()
        browser.full_page_screenshot(os.path.join(out, 'web-week.png'))
    finally:
        if browser:
            browser.quit()
        if web:
            web.stop()
        subprocess.run([pgserver, 'stop', server])


if __name__ == '__main__':
    main(*sys.argv[1:4])
